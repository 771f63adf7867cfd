// The amendment audit: one SYSAudit row per changed column between the
// pre- and post-image of a row, stamp columns never, typed compares, the
// rows joining the caller's transaction. Rows read back by plain queries.
#include "support/AccountsFixture.h"

#include "tools/accounts/LedgerAction.h"
#include "tools/accounts/SysAmendAudit.h"

namespace {

// Each test starts from a fresh one-row AmendProbe table and reset sau_ globals. Those globals are
// the inputs of sau_AmendAudit, so a test may change them without restoring them for the next.
class AmendAudit : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        gData.Brantel.Execute(
            "CREATE TABLE AmendProbe (RecID int NOT NULL, CO nvarchar(10) NOT NULL DEFAULT '', Account nvarchar(10) NULL, "
            "Reference nvarchar(30) NULL, Amount float NULL, Notes nvarchar(50) NULL, dtodate nvarchar(10) NULL)");
        gData.Brantel.Execute("INSERT INTO AmendProbe VALUES (1, '01', 'A1', 'REF-OLD', 10.5, NULL, '2026-01-01')");
        sau_TableName = "AmendProbe";
        // With sau_CO blank the cases still expect 01 in the audit row's CO, a value that both
        // sau_Branch and the probe row hold.
        sau_CO.clear();
        sau_Branch = "01";
        sau_ModCode = "DEB";
        sau_FormCode = "DEB108";
        sau_Account = "A1";
        sau_StockCode = "INV0001";
        sau_LinkCode.clear();
        sau_Description1 = "probe";
        gData.Brantel.Execute("DELETE FROM SYSAudit WHERE FormCode = 'DEB108'");
    }
    // SELECT * keeps the table's column order, which the expected order of audit rows relies on.
    static constexpr const char* kSelect = "SELECT * FROM AmendProbe WHERE RecID = 1";
    // Gives one string per audit row, its fields joined by a bar; a null side shows as nothing
    // between two bars, as in "Notes||now set".
    static QStringList audits() {
        return query("SELECT FieldName, OldText, NewText, CO, StockCode, ModCode FROM SYSAudit WHERE FormCode = 'DEB108' ORDER BY RecID");
    }
};

TEST_F(AmendAudit, OneRowPerChangedColumn) {
    // Account and dtodate really change in the stamp case, yet no row is expected. Writing 10.50
    // over 10.5 is no change, while 12.25 gives one row. The last case sets Notes before Reference
    // but expects Reference first, as in the table.
    const struct {
        const char* name;
        const char* update;  // empty: no change
        QStringList rows;
    } cases[] = {
        {"identical images", "", {}},
        {"reference only", "Reference = 'REF-NEW'", {"Reference|REF-OLD|REF-NEW|01|INV0001|DEB"}},
        {"stamp columns in other case", "Account = 'B2', CO = '01', dtodate = '2026-02-02'", {}},
        {"null before, value after", "Notes = 'now set'", {"Notes||now set|01|INV0001|DEB"}},
        {"value before, null after", "Reference = NULL", {"Reference|REF-OLD||01|INV0001|DEB"}},
        {"number compared as number", "Amount = 10.50", {}},
        {"number changed", "Amount = 12.25", {"Amount|10.5|12.25|01|INV0001|DEB"}},
        {"two columns in column order", "Notes = 'x', Reference = 'R2'",
         {"Reference|REF-OLD|R2|01|INV0001|DEB", "Notes||x|01|INV0001|DEB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gData.Brantel.Execute("DELETE FROM SYSAudit WHERE FormCode = 'DEB108'");
        // Undoes the previous case's update, and must run before the old image is read.
        gData.Brantel.Execute("UPDATE AmendProbe SET Account = 'A1', Reference = 'REF-OLD', Amount = 10.5, Notes = NULL, dtodate = '2026-01-01'");
        ASSERT_TRUE(sau_ReadOldRecord(kSelect));
        // An empty update is skipped, since SET with no assignment is not valid SQL.
        if (*c.update) gData.Brantel.Execute(QString("UPDATE AmendProbe SET ") + c.update + " WHERE RecID = 1");
        ASSERT_TRUE(sau_ReadNewRecord(kSelect));
        // Finding no difference still counts as success, with "OK" as the result.
        EXPECT_TRUE(sau_AmendAudit()) << sau_Result.toStdString();
        EXPECT_EQ(sau_Result, "OK");
        EXPECT_EQ(audits(), c.rows);
    }
}

// The steps build on each other: failed reads leave no image, then the old one is loaded, then the
// new one, so each refusal is reached in turn.
TEST_F(AmendAudit, RefusalsAndMissingImages) {
    sg_RecordedErrors().clear();
    EXPECT_FALSE(sau_ReadOldRecord("SELECT * FROM AmendProbe WHERE RecID = 99"));
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "990001");
    // A statement that fails gets a different error number from one that runs but finds no row.
    EXPECT_FALSE(sau_ReadOldRecord("SELECT * FROM NoSuchTable"));
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "990002");
    EXPECT_FALSE(sau_ReadNewRecord("   "));
    EXPECT_FALSE(sau_ReadNewRecord("SELECT * FROM AmendProbe WHERE RecID = 99"));
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "990003");
    EXPECT_FALSE(sau_AmendAudit());
    EXPECT_EQ(sau_Result, "PRE-Audit Query is Empty");

    ASSERT_TRUE(sau_ReadOldRecord(kSelect));
    EXPECT_FALSE(sau_AmendAudit());
    EXPECT_EQ(sau_Result, "POST-Audit Query is Empty");

    ASSERT_TRUE(sau_ReadNewRecord(kSelect));
    sau_ModCode.clear();
    EXPECT_FALSE(sau_AmendAudit());
    EXPECT_EQ(sau_Result, "ModCode is Blank");
    sau_ModCode = "DEB";
    // ModCode is valid again here, so the single space in FormCode alone causes the refusal, under
    // the same message.
    sau_FormCode = " ";
    EXPECT_FALSE(sau_AmendAudit());
    EXPECT_EQ(sau_Result, "ModCode is Blank");
    EXPECT_TRUE(audits().isEmpty());
}

// The rows for the caller's transaction: the audit of the images goes in
// one change with the write, and both roll back together.
TEST_F(AmendAudit, RowsJoinTheCallersTransaction) {
    const struct {
        const char* name;
        const char* after;  // a last statement of the change
        bool applied;
    } cases[] = {
        {"failed change", "INSERT INTO NoSuchTable VALUES (1)", false},
        {"committed change", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gData.Brantel.Execute("UPDATE AmendProbe SET Reference = 'REF-OLD'");
        gData.Brantel.Execute("DELETE FROM SYSAudit WHERE FormCode = 'DEB108'");
        const brt::db::ResultSet before = gData.Brantel.OpenDataSet(kSelect);
        const RowImage pre = RowImage::of(before, 0);
        // The new image is built in memory, so the audit rows can be prepared before the update
        // has run.
        RowImage post = pre;
        post.set("Reference", "INSIDE");
        QStringList rows;
        QString result;
        // The subject is passed by position, in the order SetUp fills the globals. What comes back
        // in rows is SQL statements for the caller to run.
        ASSERT_TRUE(sau_CompareImages(acc_ToolSession(), {"AmendProbe", "", "01", "DEB", "DEB108", "A1", "INV0001", "", "probe"}, pre,
                                      post, {}, rows, result))
            << result.toStdString();
        LedgerChange change;
        change.add("UPDATE AmendProbe SET Reference = 'INSIDE' WHERE RecID = 1");
        for (const QString& r : rows) change.add(r);
        // The failing insert goes last, so the update and the audit rows come before it in the
        // change and have to be undone with it.
        if (*c.after) change.add(c.after);
        EXPECT_EQ(acc_ApplyLedgerChange(change).applied(), c.applied);
        EXPECT_EQ(query("SELECT Reference FROM AmendProbe"), QStringList{c.applied ? "INSIDE" : "REF-OLD"});
        EXPECT_EQ(audits(), c.applied ? QStringList{"Reference|REF-OLD|INSIDE|01|INV0001|DEB"} : QStringList());
    }
}

}  // namespace
