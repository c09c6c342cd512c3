#include <algorithm>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ErrorIds.h"
#include "JobError.h"
#include "language/Describe.h"
#include "language/Parser.h"
#include "language/Secrets.h"
#include "language/TokenStream.h"

namespace EmbeddedHV::language {
namespace {

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

template <typename Reader>
JobError errorOf(Reader reader, const std::string& text)
{
    try {
        reader(text);
    } catch (const JobError& error) {
        return error;
    }
    return JobError("none", "no error");
}

std::string shapeOf(const Argument& argument)
{
    if (argument.kind == Argument::Kind::Value)
        return kindOf(*argument.value);
    return argument.kind == Argument::Kind::Open ? "_" : argument.tag + "<-" + argument.input;
}

std::string shapeOf(const Pipeline& pipeline)
{
    std::string shape = pipeline.input;
    for (const Step& step : pipeline.steps) {
        shape += (shape.empty() ? "" : "->") + step.fullName() + "(";
        for (const Argument& argument : step.arguments)
            shape += (&argument == &step.arguments.front() ? "" : ", ") + shapeOf(argument);
        shape += ")";
    }
    return shape;
}

/// How a program was cut into chains (":=") and values ("="); what values hold is told in a word.
std::string shapeOf(const Program& program)
{
    std::string shape;
    for (const auto& item : program.items) {
        if (const auto* statement = std::get_if<Pipeline>(&item)) {
            shape += shapeOf(*statement) + "\n";
            continue;
        }
        const auto& definition = std::get<Definition>(item);
        const auto* chain = std::get_if<Pipeline>(&definition.value);
        shape += definition.name +
                 (chain ? " := " + shapeOf(*chain)
                        : " = " + kindOf(*std::get<ExpressionPtr>(definition.value))) +
                 "\n";
    }
    return shape;
}

TEST(LanguageParser, TellsChainsFromExpressions)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"// nothing\n", ""},
        {"\xEF\xBB\xBF read(conf)", "read(the name 'conf')\n"},
        {"a -> b() -> ns:c(_, 1, \"t 1\": d)", "a->b()->ns:c(_, a number, t 1<-d)\n"},
        {"val p = read(1) val q = p -> write(2)", "p := read(a number)\nq := p->write(a number)\n"},
        {"val p = ns:read(1)", "p := ns:read(a number)\n"},
        {"val d = date(1970, 1, 1)\nread(1)", "d = a call of 'date'\nread(a number)\n"},
        {"val d = date(1) -> b()", "d := date(a number)->b()\n"},
        {"val f = v => v * 2 val g = f(3) val h = other(3)",
         "f = a lambda\ng = a call of 'f'\nh := other(a number)\n"},
        {"val a = other(3) + 1", "a = an operator\n"},
        {"val a = b\nc -> d()", "a = the name 'b'\nc->d()\n"},
        {"val f = x => x.a\nns:step(f)", "f = a lambda\nns:step(the name 'f')\n"},
        {"join(1, l: people, r: cities)", "join(a number, l<-people, r<-cities)\n"},
        {"s(v: Real => v, _)", "s(a lambda, _)\n"},
        {"s({\"a\": 1}, [{\"b\": 2}], _)", "s(an object, a list, _)\n"},
    };
    for (const auto& [text, shape] : cases)
        EXPECT_EQ(shapeOf(parseProgram(text)), shape) << text;
}

TEST(LanguageParser, NamesPlaceAndExpectationOfAFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"read(conf", "line 1, column 10: expected ',' or ')', found the end of the text"},
        {"read(conf) ->",
         "line 1, column 14: expected the name of a step, found the end of the text"},
        {"read(conf)\n  -> 5", "line 2, column 6: expected the name of a step, found number 5"},
        {"val 5 = 1", "line 1, column 5: expected a name after 'val', found number 5"},
        {"val if = 1", "line 1, column 5: expected a name after 'val', found 'if'"},
        {"val a 1", "line 1, column 7: expected '=' after the name, found number 1"},
        {"val a = ", "line 1, column 9: expected an expression, found the end of the text"},
        {"val a = _", "line 1, column 9: expected an expression, found '_'"},
        {"val a = 1 < b < c",
         "line 1, column 15: expected '&&' or '||' between two comparisons, found '<'"},
        {"val a = {x: 1}", "line 1, column 10: expected a key in double quotes, found name 'x'"},
        {"val a = {\"x\" 1}", "line 1, column 14: expected ':' after the key, found number 1"},
        {"val a = {\"x\": 1, \"x\": 2}",
         "line 1, column 18: the key \"x\" occurs twice in this object"},
        {"val a = [1, ]", "line 1, column 13: expected an expression, found ']'"},
        {"val a = x.", "line 1, column 11: expected the name of a field after '.', found the end "
                       "of the text"},
        {"val a = x => ", "line 1, column 14: expected an expression, found the end of the text"},
        {"val a = x: Float => 1",
         "line 1, column 12: expected a type (Any, Number, String, Int, Real, Char, Bool, Time, "
         "Date, Timestamp, or one in brackets), found name 'Float'"},
        {"val f = ((a)) => 1", "line 1, column 10: expected the name of a parameter, found '('"},
        {"val a = if x", "line 1, column 12: expected '(' before the condition, found name 'x'"},
        {"val a = 12ab", "line 1, column 11: expected the end of number 12, found a letter"},
        {"val a = 1e999", "line 1, column 9: number 1e999 is too large"},
        {"val é = \"ö", "line 1, column 9: expected the closing quote of this string, found the "
                        "end of the text"},
        {"val a = \"b\nc\"", "line 1, column 9: expected the closing quote of this string, found "
                             "the end of the line"},
        {"val a = \"\\q\"", "line 1, column 10: expected an escape as in JSON after the backslash"},
        {"val a = \"\\u12g4\"", "line 1, column 14: expected four hexadecimal digits after \\u"},
        {"val a = \"\\ud800\"", "line 1, column 10: a \\u escape is half of a surrogate pair"},
        {"val a = ``", "line 1, column 9: expected a name between the backquotes"},
        {"val a = 1 & 2", "line 1, column 11: expected a name, a number, a string or an operator, "
                          "found '&'"},
        {"\x01", "line 1, column 1: expected a name, a number, a string or an operator, found a "
                 "control character"},
        {"5", "line 1, column 1: expected 'val' or the name of a step, found number 5"},
        {"a:5()", "line 1, column 3: expected the name of a step after 'a:', found number 5"},
        {"val a = 1 )", "line 1, column 11: expected 'val' or the name of a step, found ')'"},
    };
    for (const auto& [text, message] : cases) {
        const JobError error = errorOf([](const std::string& t) { parseProgram(t); }, text);
        EXPECT_EQ(error.text(), message) << text;
        EXPECT_EQ(error.id(), errors::kSyntax) << text;
    }
}

TEST(LanguageParser, RefusesBytesThatAreNotUtf8)
{
    const std::string cases[] = {
        "\xFF",        "val a = \"\xC3\"",         "val a = \"\xED\xA0\x80\"",
        "// \xC0\xAF", "val \xF5\x80\x80\x80 = 1", "`\xE2\x82`"};
    for (const std::string& text : cases)
        EXPECT_EQ(errorOf([](const std::string& t) { parseProgram(t); }, text).id(),
                  errors::kTextEncoding)
            << testing::PrintToString(text);
}

/// Texts whose tree or whose reading has `levels` levels, one kind of nesting each.
std::vector<std::string> nested(int levels)
{
    const int inner = levels - 1;
    return {repeated("(", inner) + "1" + repeated(")", inner),
            repeated("[", inner) + "1" + repeated("]", inner),
            repeated("{\"a\":", inner) + "1" + repeated("}", inner),
            repeated("f(", inner) + "1" + repeated(")", inner),
            "1" + repeated("+1", inner),
            "1" + repeated("**1", inner - 1),
            repeated("-", inner) + "x",
            "x" + repeated(".a", inner),
            repeated("x => ", inner) + "1",
            repeated("if (a) ", inner) + "1",
            "if (a) 1" + repeated(" else if (a) 1", inner - 1)};
}

TEST(LanguageParser, BoundsEveryKindOfNesting)
{
    for (const std::string& text : nested(TokenStream::kDeepest))
        EXPECT_NO_THROW(parseExpression(text)) << text.substr(0, 20);
    for (const int levels : {TokenStream::kDeepest + 2, 20'000})
        for (const std::string& text : nested(levels))
            EXPECT_EQ(errorOf([](const std::string& t) { parseExpression(t); }, text).id(),
                      errors::kNesting)
                << levels << " of " << text.substr(0, 20);
    EXPECT_EQ(
        errorOf([](const std::string& t) { parseExpression(t); }, "x: " + repeated("[", 100'000))
            .id(),
        errors::kNesting);
}

TEST(LanguageParser, LongChainsOfConditionsDoNotNest)
{
    EXPECT_NO_THROW(parseExpression("a" + repeated(" || a && b", 5'000)));
}

TEST(LanguageSecrets, AreHiddenWhereverTheProgramHasThem)
{
    const std::string names = [] {
        std::string text = "val a0 = \"krill\"\n";
        for (int i = 1; i < 20'000; ++i)
            text += "val a" + std::to_string(i) + " = a" + std::to_string(i - 1) + "\n";
        return text + R"(read({"dataPassword": a19999}))";
    }();
    EXPECT_TRUE(withoutSecrets(names).starts_with("val a0 = \"***\"\nval a1 = a0\n"));
    struct
    {
        const char* text;
        const char* shown;
    } const cases[] = {
        {R"(read({"a": {"dataPassword": "kr\"ill"}}) -> b(x))",
         R"(read({"a": {"dataPassword": "***"}}) -> b(x))"},
        {R"(read({"data\u0050assword": 12.5e3, "x": "y"}))",
         R"(read({"data\u0050assword": "***", "x": "y"}))"},
        {"val é = \"ö\"  val p = \"krill\"\nval c = {\"dataPassword\": p}\nread(c)",
         "val é = \"ö\"  val p = \"***\"\nval c = {\"dataPassword\": p}\nread(c)"},
        {R"(val p = "a" val p = "b" val q = {"k": p} read({"dataPassword": concat(q.k, "c")}))",
         R"(val p = "***" val p = "***" val q = {"k": p} read({"dataPassword": concat(q.k, "***")}))"},
        {R"(val p = p read({"dataPassword": [p, -7, null]}))",
         R"(val p = p read({"dataPassword": [p, -"***", null]}))"},
        {R"(read({"dataPassword": if (x == "k") "r" else -("i" + "ll")}))",
         R"(read({"dataPassword": if (x == "***") "***" else -("***" + "***")}))"},
        {"// krill\nread(\"x\") // krill", "\nread(\"x\") "},
        {R"(read({"location": "https://me:krill@host/a?token=krill#krill"}))",
         R"(read({"location": "https://host/a"}))"},
        {R"(read({"location": "file:///a?b@c"}, "a@b?c", "x://h?k@"))",
         R"(read({"location": "file:///a?b@c"}, "a@b?c", "x://h"))"},
        {"\xEF\xBB\xBFread(`a b`, \"c\")", "read(`a b`, \"c\")"},
        {R"(read({"dataPassword": "krill"}")",
         "a text of 31 bytes that breaks the grammar and is not shown"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(withoutSecrets(text), shown);
}

/// Each text would run into the time limit of the test if reading were quadratic in its length.
/// The processor time of this thread for parsing the text, the least of three times, in seconds.
double parsingTime(const std::string& text)
{
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
        timespec begin{};
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &begin);
        try {
            parseProgram(text);
        } catch (const JobError&) { // half of the texts are invalid, which only their end shows
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        least = std::min(least, static_cast<double>(end.tv_sec - begin.tv_sec) +
                                    static_cast<double>(end.tv_nsec - begin.tv_nsec) * 1e-9);
    }
    return least;
}

// Eight times the text takes eight times as long, or 64 times if the time is quadratic.
TEST(LanguageParser, TakesLinearTime)
{
    constexpr int kMany = 1'500;
    const auto texts = [](int many) {
        return std::vector<std::string>{
            "val a = " + repeated("(a), ", many),
            repeated("val a = f(((((1))))) ", many / 4),
            "read(c)" + repeated(" -> b(x)", many / 2),
            "val a = [" + repeated("(1) , ", many) + "1]",
            repeated(")", many) + repeated("(", many),
            "val a = \"" + repeated("\\u0041", many),
        };
    };
    const std::vector<std::string> shorter = texts(kMany);
    const std::vector<std::string> longer = texts(8 * kMany);
    for (std::size_t i = 0; i < shorter.size(); ++i)
        EXPECT_LT(parsingTime(longer[i]), 24 * parsingTime(shorter[i]) + 1e-3)
            << longer[i].substr(0, 40);
}

} // namespace
} // namespace EmbeddedHV::language
