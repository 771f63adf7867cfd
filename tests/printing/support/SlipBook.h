#pragma once
// A small company of its own for the slip layouts, built in code: the till
// documents' tables from the till catalogue, the few other tables the slips
// read, a session at branch 01 with its letterhead, two tills, a rep, a
// handful of items (a kit, a tile, a serial item, a weighed item), and the
// user's slip printer as a folder of job files. Documents are written by the
// test that prints them and opened as the print control opens them.
#include "core/BrtQuery.h"
#include "printing/SlipFrame.h"
#include "printing/support/SlipFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace slipbook {

inline constexpr const char* kPrinter = slipfixture::kSlipPrinter;
inline constexpr const char* kToday = "2024/03/15";

// Column values of one row, in order.
using Values = std::vector<std::pair<QString, QVariant>>;

// One INSERT of the values into the table of the company database.
void insertRow(const QString& table, const Values& values);
// Statements on the company database.
void exec(const QStringList& statements);
// The rows of a query as "a|b" lines.
QStringList rows(const QString& sql);

// A document line: the item, its quantity and VAT-inclusive price at 15%;
// `set` overrides or adds DOCDetails columns (after the amounts are made).
struct Line {
    QString stockCode;
    QString description;
    double qty = 1;
    double priceIncl = 0;
    Values set = {};
};

// A till document of branch 01. The totals are the lines' own; a cash
// document is paid in cash plus `change`. `set` overrides or adds DOCHeader
// columns, `payments` are DOCPayments rows (CO, Branch, TxTp and DocNo are
// filled in).
struct Doc {
    QString txTp = QStringLiteral("POSCSH");
    QString docNo;
    QString account = QStringLiteral("CASH");
    QString name = QStringLiteral("CASH SALE");
    QString tillNo = QStringLiteral("001");
    std::vector<Line> lines;
    double change = 0;
    Values set = {};
    std::vector<Values> payments = {};
};
void addDocument(const Doc& doc);

// The document into gData.vQuery1..3 as the print control reads it (lines
// in line order, with their stock columns); false when there is none.
bool openDocument(const QString& txTp, const QString& docNo);

// Sets one parameter value (code, number) for the session.
void setParam(const QString& code, int no, const QString& value);

// Compares the decoded bytes with tests/printing/golden/<name>.txt; with
// BRT_UPDATE_GOLDENS=1 writes the golden instead.
void expectGolden(const QString& name, const QByteArray& bytes);

}  // namespace slipbook

// The job folder, the printer and the tear-down are SlipFixture's; the
// company is this one.
class SlipBook : public SlipFixture {
protected:
    void SetUp() override;

    // A request for the open document on the user's printer, with a fixed
    // "Printed :" stamp.
    SlipRequest request(bool reprint = false) const;
    // The decoded slip of the last job.
    QString lastSlip() const;
    // The errors shown to the user ("Error|..." dialogs).
    QStringList errors() const;
};
