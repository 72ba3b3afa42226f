// The text of a ".ent" entity file for end-to-end runs: at the origin, unlit, with its
// axis and vector lines, carrying the mesh MeshName ("none" for none), and a box gizmo of
// the given side, or none when Side is 0.
#ifndef TESTS_SUPPORT_ENTITYFILE_H
#define TESTS_SUPPORT_ENTITYFILE_H

#include <string>

inline std::string EntityFile(const std::string &Name, const std::string &MeshName, int Side)
{
    const std::string Size = std::to_string(Side);
    const std::string Gizmo = Side == 0 ? "<Gizmo Type>NONE<#Gizmo Type>\n"
                                        : "<Gizmo Type>BOX<#Gizmo Type>\n<Size><X>" + Size + "<#X><Y>" + Size +
                                              "<#Y><Z>" + Size + "<#Z><#Size>\n";
    return "<Object name>" + Name + "<#Object name>\n<Object type>301<#Object type>\n<Lighted>0<#Lighted>\n"
           "<DrawAxis>1<#DrawAxis>\n<Apply Gravity>0<#Apply Gravity>\n<Static>0<#Static>\n<Mass>1<#Mass>\n"
           "<Position><X>0<#X><Y>0<#Y><Z>0<#Z><#Position>\n"
           "<Max Velocity><X>10<#X><Y>10<#Y><Z>10<#Z><#Max Velocity>\n"
           "<Max Acceleration><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Acceleration>\n<Check Collision>0<#Check Collision>\n"
           "<Check Collision Main Gizmo>0<#Check Collision Main Gizmo>\n"
           "<Check Collision Sub Gizmo>0<#Check Collision Sub Gizmo>\n<Check Collision Mesh>0<#Check Collision Mesh>\n"
           "<Mesh Name>" + MeshName + "<#Mesh Name>\n<HigestDistance>0<#HigestDistance>\n<Show Gizmo>0<#Show Gizmo>\n" +
           Gizmo;
}

#endif
