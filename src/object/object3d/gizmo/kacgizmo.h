// Base of the collision volumes: a 3D object that draws itself as a wire frame in its
// colour and carries a gizmo kind beside its object kind. The shapes below it are the
// operands of the intersection tests in kacgizmocollision.
#ifndef KACGIZMO_H
#define KACGIZMO_H

#include <cstdint>

#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "object/object3d/kacobject3d.h"

class KaCGizmo : public KaCObject3D
{
public:
    KaCGizmo();
    KaCGizmo(const KaCGizmo &other) = default;
    KaCGizmo &operator=(const KaCGizmo &other) = default;
    ~KaCGizmo() override {}

    // Colour and line width only; the shapes that draw lines call it first.
    void Draw() override;
    virtual void SetColor(KaCVec4D Color);
    // Nothing in the base: a box, segment, plane or sphere stays where it is.
    virtual void Move(KaCVec3D Offset) {}

    int16_t GetKind() const { return Kind; }
    KaCVec4D GetColor() const { return Color; }
    void SetLineWidth(float Width) { LineWidth = Width; }
    float GetLineWidth() const { return LineWidth; }
    void SetShow(bool Show) { this->Show = Show; }
    bool GetShow() const { return Show; }
    // Stored and copied; no draw applies it.
    void SetPolygonMode(int Mode) { PolygonMode = Mode; }
    int GetPolygonMode() const { return PolygonMode; }

protected:
    // Name, object kind, id -1 and gizmo kind of one shape.
    void SetGizmoIdentity(const char *ClassName, Kalvadan::KaObject ObjectKind, int16_t GizmoKind);

    // Runs Body between a matrix push and pop, translated by the position when there is
    // one; without a position the push happens only when AlwaysPush is set. A failure
    // inside Body pops before it travels on, so no matrix is left behind.
    template <class Body>
    void DrawInPlace(bool AlwaysPush, Body body) const;

    static void PushTranslated(const KaCVec3D *Position);
    static void PopMatrix();

    KaCVec4D Color;
    float LineWidth;
    bool Show;
    int PolygonMode;
    int16_t Kind;
};

template <class Body>
void KaCGizmo::DrawInPlace(bool AlwaysPush, Body body) const
{
    const bool Pushed = AlwaysPush || Position != nullptr;
    if (Pushed)
        PushTranslated(Position);
    try
    {
        body();
    }
    catch (...)
    {
        if (Pushed)
            PopMatrix();
        throw;
    }
    if (Pushed)
        PopMatrix();
}

#endif
