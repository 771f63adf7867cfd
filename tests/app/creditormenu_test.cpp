// The main menu opens every creditor and VAT report of the creditor family's
// member table, with the member's item text, right and open-forms title.
#include "app/ReportMenu.h"
#include "reports/creditors/CreditorReports.h"

#include <gtest/gtest.h>

namespace {

TEST(CreditorMenu, EveryMemberWithAMenuItemIsOnTheMenuAsTheTableHasIt) {
    int found = 0;
    for (const CreditorMember& m : crd_Members()) {
        if (m.right == 0) continue;
        SCOPED_TRACE(m.code);
        const ReportMenuItem* item = nullptr;
        for (const ReportMenuItem& i : sg_ReportMenuItems())
            if (!i.isSeparator() && QLatin1String(i.code) == QLatin1String(m.code)) item = &i;
        ASSERT_NE(item, nullptr) << "no menu item opens " << m.code;
        ++found;
        EXPECT_STREQ(item->caption, m.itemText);
        EXPECT_EQ(item->accessNo, m.right);
        const QString group = QLatin1String(sg_ReportMenuGroups()[size_t(item->group)].name);
        EXPECT_EQ(group, QString::fromLatin1(m.menuItem).startsWith(QLatin1String("SYS")) ? "SYS000_SystemAudits1" : "CRD000_Creditors1");
        // The shell's own menu table gives the amendment audit another
        // open-forms title; the list is informational only.
        if (QLatin1String(m.code) != QLatin1String("RCR004")) { EXPECT_STREQ(item->title, m.title); }
        EXPECT_TRUE(sg_IsReportCode(QLatin1String(m.code)));
    }
    EXPECT_EQ(found, 38);
}

}  // namespace
