#pragma once
// The report writer driven headless on a copy of the demo, as the account
// tools are: Kestrel's branch 01 in the current period, a user of a group
// with its rights and report access levels loaded.
#include "../accounts/support/AccountsFixture.h"

class WriterTest : public AccountsTest {
protected:
    static void execute(const QString& sql) { gData.Brantel.Execute(sql); }
};
