// What the tools take from a typed amount, date, count or code, and the
// refusal of everything else, as a table.
#include "tools/accounts/TypedInput.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedInput, Amounts) {
    const struct {
        const char* text;
        AmountRule rule;
        bool ok;
        double value;
        const char* refusal;
    } cases[] = {
        {"12.50", {}, true, 12.5, ""},
        {" 1 234,56 ", {}, false, 0, "Amount : [ 1 234,56 ] is NOT a valid Amount"},  // a comma is no decimal point
        {"1 234.56", {}, true, 1234.56, ""},
        {"1,234,567.5", {}, true, 1234567.5, ""},
        {".5", {}, true, 0.5, ""},
        {"5.", {}, true, 5, ""},
        {"", {}, true, 0, ""},
        {"", {2, false, false}, false, 0, "Enter the Amount"},
        {"-0", {}, true, 0, ""},
        {"-12.5", {2, true, true}, true, -12.5, ""},
        {"-12.5", {}, false, 0, "Amount CANNOT BE Negative"},
        {"12.345", {}, false, 0, "Amount CANNOT have more than 2 Decimals : [12.345]"},
        {"12.345", {3, false, true}, true, 12.345, ""},
        {"999999999999.99", {}, true, 999999999999.99, ""},
        {"1000000000000", {}, false, 0, "Amount is too Large : [1000000000000]"},
        {"nan", {}, false, 0, "Amount : [nan] is NOT a valid Amount"},
        {"NaN", {}, false, 0, "Amount : [NaN] is NOT a valid Amount"},
        {"inf", {}, false, 0, "Amount : [inf] is NOT a valid Amount"},
        {"infinity", {}, false, 0, "Amount : [infinity] is NOT a valid Amount"},
        {"1e308", {}, false, 0, "Amount : [1e308] is NOT a valid Amount"},
        {"1E2", {}, false, 0, "Amount : [1E2] is NOT a valid Amount"},
        {"+5", {}, false, 0, "Amount : [+5] is NOT a valid Amount"},
        {"5-", {}, false, 0, "Amount : [5-] is NOT a valid Amount"},
        {"1..2", {}, false, 0, "Amount : [1..2] is NOT a valid Amount"},
        {"12 ,5", {}, false, 0, "Amount : [12 ,5] is NOT a valid Amount"},
        {"1,2345", {}, false, 0, "Amount : [1,2345] is NOT a valid Amount"},
        {"12,34", {}, false, 0, "Amount : [12,34] is NOT a valid Amount"},
        {"R12", {}, false, 0, "Amount : [R12] is NOT a valid Amount"},
    };
    for (const auto& c : cases) {
        const TypedAmount a = acc_ReadAmount("Amount", c.text, c.rule);
        EXPECT_EQ(a.ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(a.refusal.toStdString(), c.refusal) << '"' << c.text << '"';
        if (c.ok) EXPECT_DOUBLE_EQ(a.value, c.value) << '"' << c.text << '"';
    }
}

TEST(TypedInput, DatesCountsAndCodes) {
    const struct {
        const char *text, *refusal;
        bool blank;
    } dates[] = {
        {"2024/02/29", "", false},  {"2023/02/29", "Date : [2023/02/29] is NOT a valid Date", false},
        {"2024/2/9", "Date : [2024/2/9] is NOT a valid Date", false}, {"2024-02-09", "Date : [2024-02-09] is NOT a valid Date", false},
        {"", "Enter the Date", false}, {"", "", true}, {"    /  /  ", "", true},
    };
    for (const auto& d : dates) EXPECT_EQ(acc_ReadDate("Date", d.text, d.blank).refusal.toStdString(), d.refusal) << d.text;
    const struct {
        const char *text, *refusal;
    } counts[] = {{"12", ""}, {" 7 ", ""}, {"1.5", "No. : [1.5] is NOT a valid Number"}, {"1e3", "No. : [1e3] is NOT a valid Number"},
                  {"100", "No. MUST BE from 0 to 99 : [100]"}, {"", "Enter the No."}, {"99999999999999999999", "No. : [99999999999999999999] is NOT a valid Number"}};
    for (const auto& c : counts) EXPECT_EQ(acc_ReadCount("No.", c.text, 0, 99).refusal.toStdString(), c.refusal) << c.text;
    EXPECT_EQ(acc_ReadCode("Code", "ABC  ", 3).value, "ABC");
    EXPECT_EQ(acc_ReadCode("Code", "ABCD", 3).refusal, "Code CANNOT BE longer than 3 Characters");
    EXPECT_EQ(acc_ReadCode("Code", "  ", 3, false).refusal, "Enter the Code");
}

}  // namespace
