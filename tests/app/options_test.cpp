/*
 * Hands argument lists straight to the parser, without starting the game, and checks both
 * outcomes: the fields filled from good flags, and the error text for bad ones.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

app::ParseResult parse(std::vector<std::string> args) { return app::parse_args(args); }

TEST(Options, ReadsEveryFlag) {
    app::ParseResult r = parse({"--headless", "--no-draw", "--display", "720x1280", "--frames",
                                "120", "--seed", "42", "--data-dir", "d", "--settings", "s.json",
                                "--screenshot", "a.png", "--state-out", "st.json", "--log", "l.txt",
                                "--script", "in.txt"});
    ASSERT_TRUE(r.ok) << r.error;
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless && o.no_draw);
    EXPECT_TRUE(o.fixed_dt);  // implied by headless
    EXPECT_EQ(o.display_w, 720);
    EXPECT_EQ(o.display_h, 1280);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.data_dir, "d");
    EXPECT_EQ(o.script_path, "in.txt");
    // This is the largest 64-bit unsigned value, 2^64 - 1; a parser going through a signed type or
    // a double could not return it exactly.
    EXPECT_EQ(parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615ull);
}

TEST(Options, BadFlagsAndValuesGiveOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Matching only a fragment leaves the wording free. The rows cover a missing value, trailing
    // characters (12x), a zero width, a flag standing where a value belongs, and --no-draw without
    // the --headless it depends on.
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "unknown flag"},
             {{"--frames"}, "needs a value"},
             {{"--frames", "-3"}, "--frames"},
             {{"--frames", "12x"}, "--frames"},
             {{"--display", "1080"}, "WxH"},
             {{"--display", "0x100"}, "WxH"},
             {{"--seed", "abc"}, "--seed"},
             {{"--screenshot", "--headless"}, "needs a value"},
             {{"--no-draw"}, "--headless"},
         }) {
        app::ParseResult r = parse(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
