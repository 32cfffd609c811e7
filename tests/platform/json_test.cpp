/*
 * Checks the JSON layer from three sides: the text the encoder writes, what the decoder accepts
 * and refuses, and lookups that fall back when a key is absent or holds the wrong type. Encoder
 * tests compare exact text, and some feed it back through the decoder, so a mistake on either side
 * shows. Decoder results are judged by ok, value and error together. The tests that count log
 * lines clear the log first, because it carries over between tests. The lookup tests share one
 * fixture object with numbers, bools, strings, null, a list and a map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/json/json.h"
#include "platform/log/log.h"

namespace {

using plat::Json;

struct EncodeCase {
    const char* name;
    Json value;
    const char* text;
};

TEST(JsonEncode, NumbersAreWrittenAsTheShortestExactText) {
    // Up to 2^53 every whole number has its own double. The table expects full digits at that
    // bound and an exponent form for 1e20 beyond it.
    const double two53 = 9007199254740992.0;
    const EncodeCase cases[] = {
        {"whole", 5.0, "5"},
        {"negative whole", -3.0, "-3"},
        {"half", 0.5, "0.5"},
        {"tenth", 0.1, "0.1"},
        {"third", 1.0 / 3.0, "0.3333333333333333"},
        {"negative zero", -0.0, "0"},
        {"2^53", two53, "9007199254740992"},
        {"-2^53", -two53, "-9007199254740992"},
        {"beyond 2^53", 1e20, "1e+20"},
        {"integer", 7, "7"},
        {"big unsigned", 18446744073709551615u, "18446744073709551615"},
        {"nested",
         Json{{"a", Json::array({1.0, 2.5, Json{{"b", -0.0}}})}, {"c", Json::array({-3.0})}},
         R"({"a":[1,2.5,{"b":0}],"c":[-3]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::json_encode(c.value), c.text) << c.name;
}

TEST(JsonEncode, FloatsReadBackExactly) {
    // The list includes both ends of the positive range and 9007199254740994, the next double
    // after 2^53, where one wrong digit would read back as a neighbour.
    const double values[] = {0.1, 1.0 / 3.0, 1e-300, 9007199254740994.0, -2.5e-7,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        plat::JsonResult r = plat::json_decode(plat::json_encode(Json::array({v})));
        // A failed parse has to stop here, since the next line indexes the decoded array.
        ASSERT_TRUE(r.ok) << v;
        EXPECT_EQ(r.value[0].get<double>(), v);
    }
}

TEST(JsonEncode, NonFiniteNumbersBecomeNullWithOneLogLine) {
    plat::log_clear();
    Json v = {{"a", std::nan("")},
              {"b", Json::array({std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()})}};
    EXPECT_EQ(plat::json_encode(v), R"({"a":null,"b":[null,null]})");
    // Three values turned into null, yet one line is expected: the report is per encode call, not
    // per value.
    EXPECT_EQ(plat::log_lines().size(), 1u);
}

TEST(JsonEncode, KeepsInsertionOrder) {
    // The keys are out of alphabetical order on purpose. A sorted map would write alpha, mid, zeta
    // and fail.
    Json v = Json::object();
    v["zeta"] = 1;
    v["alpha"] = 2;
    v["mid"] = Json{{"y", 1}, {"x", 2}};
    EXPECT_EQ(plat::json_encode(v), R"({"zeta":1,"alpha":2,"mid":{"y":1,"x":2}})");

    // The decoder must keep the order as well, with b before a, or encoding its result would not
    // give the same text.
    const std::string text = R"({"b":1,"a":[true,false,null],"c":"s"})";
    plat::JsonResult r = plat::json_decode(text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(plat::json_encode(r.value), text);
}

TEST(JsonEncode, StringsAreEscapedAndReadBack) {
    const std::string s = "q\"b\\s/\n\t\r\b\f\x01\x1f\x7f h\xC3\xA9 \xF0\x9F\x98\x80";
    // The same string serves as key and as value, so both must be escaped. Control characters are
    // expected as escapes, while the slash, 0x7f and the multi-byte characters stay as they are.
    Json v = {{s, s}};
    EXPECT_EQ(plat::json_encode(v),
              "{\"q\\\"b\\\\s/\\n\\t\\r\\b\\f\\u0001\\u001f\x7f h\xC3\xA9 \xF0\x9F\x98\x80\":"
              "\"q\\\"b\\\\s/\\n\\t\\r\\b\\f\\u0001\\u001f\x7f h\xC3\xA9 \xF0\x9F\x98\x80\"}");
    plat::JsonResult r = plat::json_decode(plat::json_encode(v));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, v);
}

TEST(JsonEncode, InvalidUtf8IsReplacedSoTheTextStillParses) {
    plat::log_clear();
    // A lone continuation byte, a cut-off sequence, an overlong slash and a surrogate.
    Json v = Json::array({"a\x80z", "b\xC3", "c\xC0\xAF", "d\xED\xA0\x80"});
    std::string text = plat::json_encode(v);
    plat::JsonResult r = plat::json_decode(text);
    ASSERT_TRUE(r.ok) << r.error;
    // Only the bad byte is swapped for the three bytes of U+FFFD; the letters on both sides
    // survive.
    EXPECT_EQ(r.value[0], "a\xEF\xBF\xBDz");
    EXPECT_EQ(r.value[1], "b\xEF\xBF\xBD");
    // Four bad strings in one call still make a single log line.
    EXPECT_EQ(plat::log_lines().size(), 1u);
}

TEST(JsonDecode, ReadsNestedValues) {
    plat::JsonResult r = plat::json_decode(R"( {"n": 5, "f": 2.5, "l": [1, {"k": "v"}]} )");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.value["n"], 5);
    EXPECT_EQ(r.value["f"], 2.5);
    EXPECT_EQ(r.value["l"][1]["k"], "v");
}

TEST(JsonDecode, BadInputFailsWithAMessageAndNoException) {
    // The rows cover blank text, cut-off values, text after a complete value, a number too large
    // for a double, single quotes, a trailing comma, a raw control byte, a leading zero and a lone
    // surrogate.
    const char* cases[] = {"",       "   ",     "garbage", "{",          "[1,2",  "{\"a\":",
                           "{\"a\" 1}", "[1] x", "\"abc",   "tru",        "1e999", "{'a':1}",
                           "[1,]",   "\"\x01\"", "01",      "\"\\ud800\""};
    for (const char* text : cases) {
        plat::JsonResult r;
        EXPECT_NO_THROW(r = plat::json_decode(text)) << text;
        EXPECT_FALSE(r.ok) << text;
        // A failed decode must not hand over the part it had read: after "[1,2" the value is null,
        // not a list of two.
        EXPECT_TRUE(r.value.is_null()) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(JsonDecode, ErrorGivesThePositionButNeverQuotesTheInput) {
    // The marker word stands as a bare value, in an unclosed string, behind an overflowing number
    // and at the very start, since an error at each place could quote different text.
    const char* cases[] = {R"({"token": SECRETVALUE})", R"({"token": "SECRETVALUE)",
                           "[1e999999SECRETVALUE]", "SECRETVALUE", "[SECRETVALUE'; last]"};
    for (const char* text : cases) {
        plat::JsonResult r = plat::json_decode(text);
        ASSERT_FALSE(r.ok) << text;
        EXPECT_EQ(r.error.find("SECRET"), std::string::npos) << r.error;
    }
    // The bad x comes after the newline, so the message has to count lines and name the second.
    plat::JsonResult r = plat::json_decode("{\"a\":1,\n \"b\": x}");
    EXPECT_NE(r.error.find("line 2"), std::string::npos) << r.error;
    r = plat::json_decode("[1,2");
    EXPECT_NE(r.error.find("expected ']'"), std::string::npos) << r.error;
}

TEST(JsonDecode, RefusesNestingTooDeepToWalkSafely) {
    // 512 levels must pass and 100000 must be refused. The exact limit between them is left open.
    std::string ok_text = std::string(512, '[') + std::string(512, ']');
    EXPECT_TRUE(plat::json_decode(ok_text).ok);

    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    plat::JsonResult r = plat::json_decode(deep);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nesting"), std::string::npos) << r.error;

    // Brackets inside strings do not count.
    std::string in_string = "[\"" + std::string(1000, '[') + "\\\"" + "\"]";
    // The string holds 1000 brackets, more than the 512 levels shown to pass, and an escaped quote
    // that must not be taken for its end.
    EXPECT_TRUE(plat::json_decode(in_string).ok);
}

class JsonRead : public ::testing::Test {
protected:
    // "empty" and "z" are present but hold an empty string and null, so lookups can be told apart
    // from the "missing" key.
    Json obj = {{"f", 2.5}, {"i", -3},      {"u", 7u},   {"yes", true},  {"no", false},
                {"s", "x"},  {"empty", ""}, {"z", nullptr}, {"l", Json::array({1})},
                {"m", Json::object()}};
};

TEST_F(JsonRead, NumberTakesNumbersAndBoolsElseTheFallback) {
    const std::pair<const char*, double> cases[] = {
        {"f", 2.5},   {"i", -3.0},  {"u", 7.0},  {"yes", 1.0}, {"no", 0.0},
        {"s", -99.0}, {"z", -99.0}, {"l", -99.0}, {"m", -99.0}, {"missing", -99.0},
    };
    for (const auto& [key, want] : cases) {
        EXPECT_EQ(plat::json_number(obj, key, -99.0), want) << key;
        // -99 is both the fallback and the mark for "not a number". This works because no member
        // of obj holds that value.
        EXPECT_EQ(plat::json_has_number(obj, key), want != -99.0) << key;
    }
}

TEST_F(JsonRead, StringTakesOnlyStrings) {
    EXPECT_EQ(plat::json_string(obj, "s", "fb"), "x");
    // An empty string is still a string, so it is returned in place of the fallback.
    EXPECT_EQ(plat::json_string(obj, "empty", "fb"), "");
    EXPECT_TRUE(plat::json_has_string(obj, "empty"));
    for (const char* key : {"f", "i", "yes", "z", "l", "m", "missing"}) {
        EXPECT_EQ(plat::json_string(obj, key, "fb"), "fb") << key;
        EXPECT_FALSE(plat::json_has_string(obj, key)) << key;
    }
}

TEST_F(JsonRead, NonObjectGivesTheFallback) {
    // The last entry wraps obj in a list: the keys exist one level down and must still not be
    // found.
    const Json others[] = {nullptr, 5, "s", Json::array({obj})};
    for (const Json& other : others) {
        EXPECT_EQ(plat::json_number(other, "f", 4.0), 4.0);
        EXPECT_EQ(plat::json_string(other, "s", "fb"), "fb");
        EXPECT_FALSE(plat::json_has_number(other, "f"));
        EXPECT_FALSE(plat::json_has_string(other, "s"));
    }
}

}  // namespace
