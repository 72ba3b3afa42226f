// The text of a ".Tim" timer file for end-to-end runs: its one message goes out
// FirstExecution engine ticks (10 ms) after the time manager starts, Count times
// (-1: for ever), Delay ticks apart, with Parameter as its one string parameter when given.
#ifndef TESTS_SUPPORT_TIMERFILE_H
#define TESTS_SUPPORT_TIMERFILE_H

#include <string>

inline std::string TimerFile(const std::string &Name, int FirstExecution, int Count, int Delay,
                             const std::string &MessageName, const std::string &Parameter = "")
{
    const std::string Parameters = Parameter.empty() ? "<Number Param>0<#Number Param>"
                                                     : "<Number Param>1<#Number Param><Param:0>" + Parameter +
                                                           "<#Param:0>";
    return "<Object name>" + Name + "<#Object name>\n<Object type>1<#Object type>\n<Start Time>0<#Start Time>\n"
           "<First Execution>" + std::to_string(FirstExecution) + "<#First Execution>\n"
           "<Number Execution>" + std::to_string(Count) + "<#Number Execution>\n"
           "<Delay Between Execution>" + std::to_string(Delay) + "<#Delay Between Execution>\n"
           "<Message><IDMessage>" + MessageName + "<#IDMessage>" + Parameters + "<#Message>\n";
}

// A timer named QuitLater that sends KERNEL_QUIT once, FirstExecution ticks in.
inline std::string QuitTimerFile(int FirstExecution)
{
    return TimerFile("QuitLater", FirstExecution, 1, 0, "KERNEL_QUIT");
}

#endif
