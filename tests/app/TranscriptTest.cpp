/*
 * Checks that texts given to hide() are replaced by stars in the lines a Transcript writes from
 * then on.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Transcript.h"

namespace {

TEST(TranscriptTest, AHiddenTextPrintsAsStarsWhereverItStands) {
    std::ostringstream out;
    Transcript transcript(out);
    transcript.line("do", "type \"500000000001\" into CARD_INPUT_LAYER/CardPass/TextField");
    transcript.hide("500000000001");
    transcript.hide("10000000001");
    transcript.line("do", "type \"500000000001\" into CARD_INPUT_LAYER/CardPass/TextField");
    // Two hidden texts share this line, one of them twice; each is replaced by as many stars as it
    // has characters, 11 and 12.
    transcript.line("text", "\"10000000001 500000000001 10000000001\"");
    // The start of a hidden text is not hidden itself.
    transcript.line("text", "\"50000\"");
    const std::string printed = out.str();
    EXPECT_NE(std::string::npos, printed.find("type \"500000000001\""))
        << "only what comes after hide() is masked";
    EXPECT_NE(std::string::npos, printed.find("type \"************\" into CARD_INPUT_LAYER"));
    EXPECT_NE(std::string::npos, printed.find("\"*********** ************ ***********\""));
    EXPECT_NE(std::string::npos, printed.find("\"50000\""));
}

}  // namespace
