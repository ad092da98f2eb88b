// The tonewell program: everything happens in TonewellProgram::Run.
#include "Application/Sources/Startup/TonewellProgram.h"

#include <iostream>

int main(int argc, char** argv)
{
    return TonewellProgram::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
