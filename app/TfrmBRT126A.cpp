/*
 * Shows one day-end run from SysEODLog in read-only widgets. The constructor only builds the
 * layout; the caller then sets xRecID and calls ExtractData, which reads that row and copies its
 * columns into the widgets. Nothing is written back, and Exit closes the dialog as rejected.
 */
#include "app/TfrmBRT126A.h"

#include "app/ShellWidgets.h"
#include "app/TfrmBRT126.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBRT126A::TfrmBRT126A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("View Day-End Log"));
    auto* lay = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Creates the line edit and stores it through the reference, so the member pointer is set in
    // the same call that places the widget in the grid.
    const auto field = [this](QLineEdit*& e) {
        e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Run Date"), this), 0, 0);
    g->addWidget(field(edRunDate), 0, 1);
    chkMonthEnd = new QCheckBox(QStringLiteral("Month-End Run"), this);
    chkMonthEnd->setEnabled(false);
    g->addWidget(chkMonthEnd, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Start Date/Time"), this), 1, 0);
    g->addWidget(field(edStartDate), 1, 1);
    g->addWidget(field(edStartTime), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("End Date/Time"), this), 2, 0);
    g->addWidget(field(edEndDate), 2, 1);
    g->addWidget(field(edEndTime), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Status"), this), 3, 0);
    g->addWidget(field(edStatus), 3, 1);
    lay->addLayout(g);
    auto* stamp = new QGroupBox(QStringLiteral("[ Time Stamp ]"), this);
    auto* sl = new QGridLayout(stamp);
    const char* labels[] = {"Date", "Time", "User Code", "Machine"};
    QLineEdit** fields[] = {&edDTODate, &edDTOTime, &edDTOUser, &edDTOMacID};
    // labels and fields run in parallel, so both must keep the same order. Two pairs go on each
    // row: i = 3 gives row 1, with "Machine" in column 2 and edDTOMacID in column 3.
    for (int i = 0; i < 4; ++i) {
        sl->addWidget(new QLabel(QLatin1String(labels[i]), stamp), i / 2, (i % 2) * 2);
        sl->addWidget(field(*fields[i]), i / 2, (i % 2) * 2 + 1);
    }
    lay->addWidget(stamp);
    memLogData = new QPlainTextEdit(this);
    memLogData->setReadOnly(true);
    lay->addWidget(memLogData, 1);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    lay->addWidget(exit);
    lay->addWidget(shell::formStatusBar(this, QStringLiteral("BRT126A"), QStringLiteral("View End-of Day Log")));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 480);
}

// Needs xRecID set first. A failed query shows an error and a missing row shows nothing; either
// way the method returns before any widget is touched, so the fields keep what they held.
void TfrmBRT126A::ExtractData() {
    BrtQuery q(QStringLiteral("qryEODRun"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysEODLog WITH (NOLOCK)  WHERE [RecID] = ") + sg_Quoted(QString::number(xRecID)));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysEODLog :-") + kCR + e.message(),
                     QStringLiteral("BRT126A"), QStringLiteral("ExtractData"));
        return;
    }
    if (q.Eof()) return;
    const auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    edRunDate->setText(f("RunDate"));
    edStartDate->setText(f("StartDate"));
    edStartTime->setText(f("StartTime"));
    edEndDate->setText(f("EndDate"));
    edEndTime->setText(f("EndTime"));
    edDTODate->setText(f("DTODate"));
    edDTOTime->setText(f("DTOTime"));
    edDTOUser->setText(f("DTOUser"));
    edDTOMacID->setText(f("DTOMacID"));
    memLogData->setPlainText(f("LogData"));
    // Only an exact "Y" ticks the box; an empty or other value leaves it clear.
    chkMonthEnd->setChecked(f("MonthEnd") == QLatin1String("Y"));
    edStatus->setText(sg_DayEndStatusText(f("Status"), true));
}
