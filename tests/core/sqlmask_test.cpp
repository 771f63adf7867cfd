// Passwords in failed batches.
#include "core/SqlBatch.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlMask, PasswordColumnsAreMaskedInEveryBatch) {
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE SysUser SET [UserPswd] = 'abc' WHERE [UserCode] = 'ANN'",
         "UPDATE SysUser SET [UserPswd] = '********' WHERE [UserCode] = 'ANN'"},
        {"UPDATE SysUser SET UserPswd='it''s' , PswdDate = '2024/01/01'",
         "UPDATE SysUser SET UserPswd='********' , PswdDate = '********'"},
        {"UPDATE T SET T0.[DBPswd] = N'x' WHERE T0.DBPSWD <> 'y'", "UPDATE T SET T0.[DBPswd] = N'********' WHERE T0.DBPSWD <> '********'"},
        {"SELECT 1 WHERE 'abc' = dbo.SysUser.UserPswd", "SELECT 1 WHERE '********' = dbo.SysUser.UserPswd"},
        {"INSERT INTO SysUser ([UserCode], [UserName], [UserPswd], [Active]) VALUES ('ANN', 'Ann', 'Secret1', 'Y')",
         "INSERT INTO SysUser ([UserCode], [UserName], [UserPswd], [Active]) VALUES ('ANN', 'Ann', '********', 'Y')"},
        {"INSERT INTO X (A, Pswd) VALUES (CONCAT('a', 'b'), 'p1'), ('c', 'p2')",
         "INSERT INTO X (A, Pswd) VALUES (CONCAT('a', 'b'), '********'), ('c', '********')"},
        {"UPDATE SysUser SET UserName = 'Pswd = ''x''' WHERE A = 1", "UPDATE SysUser SET UserName = 'Pswd = ''x''' WHERE A = 1"},
        {"-- UserPswd = 'a'\nUPDATE X SET Y = 'b'", "-- UserPswd = 'a'\nUPDATE X SET Y = 'b'"},
        {"UPDATE X SET Name = 'Bob'", "UPDATE X SET Name = 'Bob'"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(sg_MaskSQLSecrets(in), QString(out)) << in;
}

TEST(SqlMask, MarkedValuesAndWholeBatches) {
    EXPECT_EQ(sg_MaskSQLSecrets("UPDATE vcControl SET Secret = 'a''b' WHERE K = 'a''b'", {"a'b"}),
              "UPDATE vcControl SET Secret = '********' WHERE K = '********'");
    EXPECT_EQ(sg_MaskSQLSecrets("EXEC p @x = 'one', @y = N'two', @n = 3", {}, true),
              "EXEC p @x = '********', @y = N'********', @n = 3");
}

TEST(SqlMask, TheMarkLastsUntilTheBatchIsCleared) {
    sg_AddSQL("UPDATE A SET B = 'c'", "NEW");
    EXPECT_FALSE(sg_SQLBatchHasSecret(1));
    sg_MarkSQLSecret(1);
    sg_AddSQL("UPDATE A SET B = 'd'", "NEW");
    EXPECT_TRUE(sg_SQLBatchHasSecret(1)) << "NEW keeps the mark so it may be set before the first line";
    EXPECT_FALSE(sg_SQLBatchHasSecret(2));
    sg_ClearSQL();
    EXPECT_FALSE(sg_SQLBatchHasSecret(1));
}

}  // namespace
