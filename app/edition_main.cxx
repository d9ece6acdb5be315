// main() of both editions; KAL_PLANNER_EDITION is fixed per executable at build time.
#include "app/program.h"

int main(int argc, char** argv)
{
    return app::runProgram(
        argc, argv, KAL_PLANNER_EDITION ? document::Edition::Planner : document::Edition::Calendar);
}
