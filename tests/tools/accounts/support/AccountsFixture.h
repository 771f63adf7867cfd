#pragma once
// The account tools driven headless on a copy of the demo: Kestrel's
// branch 01 (debtor-share branch 01, creditor-share branch HO) in the
// current period, a user of a group with its rights loaded, yes to every
// question, and the ledger rows read back by plain queries.
#include "../../../core/support/DemoFiles.h"
#include "core/DataModules.h"
#include "core/RecordClasses.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/StatusMessages.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "tools/accounts/AccountsLedger.h"

#include <QFontMetrics>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The hint panel of a tool's status bar is wide enough for its text, drawn
// at 8 points after a 30 pixel icon.
inline ::testing::AssertionResult HintShownWhole(const MessageStatusBar& bar, const QString& text) {
    const int panel = bar.hasButtonPanel() ? 3 : 2;
    QFont f = bar.font();
    f.setPointSize(8);
    const int needed = 30 + QFontMetrics(f).horizontalAdvance(text);
    const int has = bar.panelRect(panel).width();
    if (has >= needed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the hint panel is " << has << " wide, \"" << text.toStdString() << "\" needs " << needed;
}

// The text of a PDF as pdftotext lays it out.
inline QString acc_PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Sets a loaded parameter of the session, adding it when it is not there.
inline void acc_SetParameter(const QString& code, int no, const QString& value) {
    for (auto& p : gParameters)
        if (p->ParamCode == code && p->ParamNo == no) {
            p->ParamValue = value;
            return;
        }
    auto p = std::make_unique<TParameter>();
    p->ParamCode = code, p->ParamNo = no, p->ParamValue = value;
    gParameters.push_back(std::move(p));
}

// The columns of every row of a result set as "a|b", floating-point
// numbers to two decimals.
inline QStringList acc_Rows(const brt::db::ResultSet& rs, const QStringList& columns) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList c;
        for (const QString& name : columns) {
            const QVariant v = rs.value(r, name);
            c << (v.typeId() == QMetaType::Double ? QString::number(std::round(v.toDouble() * 100) / 100, 'f', 2) : v.toString());
        }
        out << c.join('|');
    }
    return out;
}

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        brt_RegisterEmbeddedProcedures();
        sg_ResetSession();
        sg_CreateDataModules();
        sg_ResetStatusMessages();
        site_ = demofiles::demoCopy(dir_);
        ASSERT_NO_THROW(demofiles::connectDemo(site_));
        gSuite = QStringLiteral("BRANTEL");
        gCO = QStringLiteral("01");
        gRootDir = site_ + QLatin1Char('/');
        gSQLDir = gRootDir + QStringLiteral("SQL/");
        gAP = 113;
        gWorkTableSession = QStringLiteral("77");
        gMacID = QStringLiteral("TEST-PC");
        logIn(QStringLiteral("01"), QStringLiteral("DEMO"), QStringLiteral("MGR"));
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
        sg_SetRecordedAnswer(true);
        gRefreshEnquiry = 0;
    }
    void TearDown() override {
        sg_SetModalRunner({});
        acc_SetLedgerFault({});
        sg_SetMdiOpener({});
        acc_AdministratorMarker().clear();
        sg_SetRecordedAnswer(false);
        sg_SetDialogHost(nullptr);
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }

    // The user of a group at a branch, with the rights of both.
    void logIn(const QString& branch, const QString& user, const QString& group) {
        gBranch = branch;
        gLookupCO = gCO;
        gLookupBranch = branch;
        gUserCode = user;
        gUserGroup = group;
        const auto share = query(QStringLiteral("SELECT SHSTK, SHDEB, SHCRD FROM SysBRShare WHERE CO = '01' AND Branch = ") + sg_Quoted(branch));
        ASSERT_FALSE(share.isEmpty());
        const QStringList s = share.first().split('|');
        gStockBranch = s[0];
        gDebtorBranch = s[1];
        gCreditorBranch = s[2];
        const auto cat = query(QStringLiteral("SELECT BranchCategory, BranchType FROM SysBranch WHERE CO = '01' AND Branch = ") + sg_Quoted(branch));
        gBranchCategory = cat.isEmpty() ? QString() : cat.first().section('|', 0, 0);
        gBranchType = cat.isEmpty() ? QString() : cat.first().section('|', 1, 1);
        ASSERT_TRUE(acc_LoadAccessRights(gCO, branch, user)) << gLastError.toStdString();
    }

    // Some columns of a data set's statement, in its order: the server
    // takes no ORDER BY inside a derived table, so it orders the outer
    // query (none for DISTINCT, which it would refuse).
    static QString columnsOf(const QString& columns, const QString& statement, bool distinct = false) {
        const qsizetype at = statement.lastIndexOf(QStringLiteral(" ORDER BY "), -1, Qt::CaseInsensitive);
        const QString head = (distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ")) + columns + QStringLiteral(" FROM (");
        if (at < 0) return head + statement + QStringLiteral(") T");
        return head + statement.left(at) + QStringLiteral(") T") + (distinct ? QString() : statement.mid(at));
    }

    // A query on the company database as "a|b" lines.
    static QStringList query(const QString& sql) {
        QStringList out;
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
        for (int i = 0; i < rs.rowCount(); ++i) {
            QStringList r;
            for (const QVariant& v : rs.row(i)) r << v.toString();
            out << r.join('|');
        }
        return out;
    }
    static double number(const QString& sql) {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
        return rs.rowCount() ? rs.value(0, 0).toDouble() : 0.0;
    }
    static double cents(double v) { return std::round(v * 100.0) / 100.0; }

    QTemporaryDir dir_;
    QString site_;
};
