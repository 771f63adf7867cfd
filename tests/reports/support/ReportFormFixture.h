#pragma once
// A report form driven headless on a copy of the demo: the session of a
// user of Kestrel's branch 01 (or head office), the form created through the
// shell's registry, shown, its criteria set by item code, and its print run
// captured: the request it made, the rows of data set 1, the criteria lines
// and, on request, the PDF.
#include "core/BrtQuery.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/ReportRunner.h"

#include <functional>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class ReportFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The session of a user of the branch (category from SysBranch).
    void logIn(const QString& branch);
    // The wholesaler's database (company 02) in place of the retailer's.
    void useWholesaler();
    // The registered form of the code, shown.
    std::unique_ptr<TfrmReportBase> open(const QString& code);
    // Selects the item of a combo by its code (or its whole text).
    void choose(TfrmReportBase& form, const QString& combo, const QString& itemCode);
    // Runs the print; true when the runner was reached.
    bool print(TfrmReportBase& form, bool pdf = false);
    // The texts of every page of the last run's report, laid out as the
    // preview shows it (a PDF run paints its pages and keeps none).
    QStringList pageTexts();

    // A query on the company database, as rows of text.
    brt::db::ResultSet company(const QString& sql);
    static QStringList column(const brt::db::ResultSet& rs, const QString& name);
    static QString value(const brt::db::ResultSet& rs, int row, const QString& name);
    // Each row of a company query, or of data set 1 in the named columns, as
    // "value|value|..."; sorted() for comparing them as sets.
    QStringList lines(const QString& sql);
    QStringList reported(const QStringList& columns) const;
    static QStringList sorted(QStringList list);

    // Sets one parameter of the session (module code and number), as the
    // log-in would have loaded it.
    static void setParameter(const QString& code, int no, const QString& value);

    // The additional-criteria dialog of the stock kind answers with this.
    void answerCriteria(std::function<CriteriaChoice(const CriteriaSpec&)> dialog);

    // What the last run handed over.
    ReportRequest request;
    ReportResult result;  // the run's outcome (the data, or the PDF when asked)
    brt::db::ResultSet rows;
    QString sql;
    QStringList criteria;  // "Criterion=Value"
    QString pdfPath, pdfText;
    int runs = 0;
    // Status panel 1 of the printing form when its report ran, as panel()
    // reads it.
    QString panelAtRun;
    // Status panel 1 as the user sees it: "Kind:message", or "(title)".
    static QString panel(const TfrmReportBase& form);

    QTemporaryDir dir_;
    QString site_;
    // The day the demo is built for; empty: the fixed test day. A form whose
    // figures depend on the clock sets it (demofiles::workstationToday())
    // in its constructor.
    QString demoToday_;
    // The demo's scale; a form test at a larger scale sets it in its constructor.
    int demoScale_ = 1;
    bool wantPdf_ = false;
    const TfrmReportBase* printing_ = nullptr;
};

QString pdfToText(const QString& path);

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
