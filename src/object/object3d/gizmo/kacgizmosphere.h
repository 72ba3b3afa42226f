// Sphere gizmo: a radius around the position, drawn as a GLU wire sphere. Each sphere
// owns its quadric for exactly its own life: copies get a quadric of their own.
#ifndef KACGIZMOSPHERE_H
#define KACGIZMOSPHERE_H

#include <GL/glu.h>

#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoSphere : public KaCGizmo
{
public:
    KaCGizmoSphere();
    KaCGizmoSphere(const KaCGizmoSphere &other);
    // Copies the gizmo fields, radius, theta and phi; keeps this sphere's own quadric.
    KaCGizmoSphere &operator=(const KaCGizmoSphere &other);
    ~KaCGizmoSphere() override;

    // Translated by the position when there is one; slices and stacks are theta and phi
    // cut toward zero.
    void Draw() override;

    void SetRadius(float Radius);
    float GetRadius() const { return Radius; }
    void SetTheta(float Theta);
    float GetTheta() const { return Theta; }
    void SetPhi(float Phi);
    float GetPhi() const { return Phi; }

private:
    float Radius;
    float Theta;
    float Phi;
    GLUquadric *Quadric;
};

#endif
