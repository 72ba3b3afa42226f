// One "Action" line of a start-up or exec file: the message by name with its string
// parameters, as end-to-end tests write them.
#ifndef TESTS_SUPPORT_ACTIONLINE_H
#define TESTS_SUPPORT_ACTIONLINE_H

#include <string>
#include <vector>

inline std::string Action(const std::string &Name, const std::vector<std::string> &Parameters = {})
{
    std::string Text = "<Action><IDMessage>" + Name + "<#IDMessage><Number Param>" +
                       std::to_string(Parameters.size()) + "<#Number Param>";
    for (size_t i = 0; i < Parameters.size(); ++i)
        Text += "<Param:" + std::to_string(i) + ">" + Parameters[i] + "<#Param:" + std::to_string(i) + ">";
    return Text + "<#Action>\n";
}

#endif
