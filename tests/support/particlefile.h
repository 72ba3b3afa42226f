// The texts of a particle system's files for tests and benchmarks: a ".part" file with
// every key in its order (any of them changed, or the file cut short) and the entity
// file of a particle or an emitter.
#ifndef TESTS_SUPPORT_PARTICLEFILE_H
#define TESTS_SUPPORT_PARTICLEFILE_H

#include <map>
#include <string>
#include <utility>
#include <vector>

// "<Init>..<#Init>..." sub-tags of an animated value: constant at Value.
inline std::string ConstantValue(float Value)
{
    const std::string v = std::to_string(Value);
    return "<Init>" + v + "<#Init><Max>" + v + "<#Max><Min>" + v + "<#Min><Constant>1<#Constant><Random>0<#Random>"
           "<Progress>0<#Progress><Progress Value>0<#Progress Value><Progress Time>1<#Progress Time>"
           "<Restart on Max>0<#Restart on Max><Restart on Min>0<#Restart on Min>";
}

typedef std::vector<std::pair<std::string, std::string>> PartKeys;

// The 39 keys of a ".part" file in order: a fountain of 20 particles from "emitter",
// type 0 at (1, 2, 3), one particle every interval of 10 ticks, life 50.
inline PartKeys ParticleKeys(const std::string &Name = "Fountain")
{
    PartKeys Keys = {{"Object name", Name},
                     {"Object type", "304"},
                     {"Emitter Entity", "emitter"},
                     {"Emitter Max Particle", "20"},
                     {"Emitter Draw Mode", "0"},
                     {"Emitter Type", "0"},
                     {"Emitter Particle Rate", ConstantValue(1)}};
    const float Params[8] = {1, 2, 3, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        Keys.push_back({"Emitter Param_" + std::to_string(i), ConstantValue(Params[i])});
    Keys.push_back({"Particle texture", "stone"});
    Keys.push_back({"Particle Size", ConstantValue(2)});
    Keys.push_back({"Particle Life", ConstantValue(50)});
    for (const char *c : {"R", "G", "B", "A"})
        Keys.push_back({std::string("Particle Color ") + c, ConstantValue(0.5f)});
    const float Velocity[3] = {0, -4, 0};
    const char *const Axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        Keys.push_back({std::string("Particle Velocity ") + Axes[i], ConstantValue(Velocity[i])});
    Keys.push_back({"Emitter Creation Time", "10"});
    for (int i = 0; i < 3; ++i)
        Keys.push_back({std::string("Emitter Equation ") + Axes[i], std::to_string(i)});
    Keys.push_back({"Particle Apply Gravity", "1"});
    Keys.push_back({"Particle Align Velocity", "0"});
    Keys.push_back({"Particle Speed", ConstantValue(1)});
    Keys.push_back({"Particle Rotation", ConstantValue(0)});
    Keys.push_back({"Particle Rotation Progress", ConstantValue(90)});
    Keys.push_back({"Particle Decrease on life>", "1"});
    Keys.push_back({"Particle Size Progress", ConstantValue(0)});
    for (int i = 0; i < 3; ++i)
        Keys.push_back({std::string("Flip ") + Axes[i], "0"});
    return Keys;
}

// The file text of the first Count keys (all by default), each with its change, if any.
inline std::string PartText(const PartKeys &Keys, const std::map<std::string, std::string> &Changes = {},
                            size_t Count = 1000)
{
    std::string Text;
    for (size_t i = 0; i < Keys.size() && i < Count; ++i)
    {
        const auto Changed = Changes.find(Keys[i].first);
        const std::string &Value = Changed != Changes.end() ? Changed->second : Keys[i].second;
        Text += "<" + Keys[i].first + ">" + Value + "<#" + Keys[i].first + ">\n";
    }
    return Text;
}

// The entity file of a particle or an emitter: no mesh, no gizmo, at Position.
inline std::string ParticleEntText(const std::string &Name, const std::string &Position)
{
    return "<Object name>" + Name + "<#Object name>\n<Object type>301<#Object type>\n<Lighted>0<#Lighted>\n"
           "<DrawAxis>0<#DrawAxis>\n<Apply Gravity>0<#Apply Gravity>\n<Static>0<#Static>\n<Mass>1<#Mass>\n"
           "<Position>" + Position + "<#Position>\n<Max Velocity><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Velocity>\n"
           "<Max Acceleration><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Acceleration>\n<Check Collision>1<#Check Collision>\n"
           "<Check Collision Main Gizmo>0<#Check Collision Main Gizmo>\n"
           "<Check Collision Sub Gizmo>0<#Check Collision Sub Gizmo>\n"
           "<Check Collision Mesh>0<#Check Collision Mesh>\n<Mesh Name>NONE<#Mesh Name>\n"
           "<HigestDistance>0<#HigestDistance>\n<Show Gizmo>0<#Show Gizmo>\n<Gizmo Type>NONE<#Gizmo Type>\n";
}

#endif
