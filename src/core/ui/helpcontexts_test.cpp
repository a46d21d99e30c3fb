// Every named help context opens a topic of the help file the build ships.
#include "core/ui/helpcontexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace featherly {
namespace {

TEST(HelpContexts, EachHasAnAnchorInTheShippedHelp) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    std::ifstream in(std::string(dir) + "/help/index.html");
    ASSERT_TRUE(in) << "help/index.html";
    std::stringstream text;
    text << in.rdbuf();
    for (int context : help::Topics)
        EXPECT_NE(text.str().find("<a name=\"" + std::to_string(context) + "\">"),
                  std::string::npos)
            << context;
}

}  // namespace
}  // namespace featherly
