#pragma once
// A copy of the demo with a session at Kestrel's Millbrook branch and the
// user's slip printer as a folder of job files; the till documents of the
// demo opened as the print controller opens them; golden slips.
#include "core/BrtQuery.h"
#include "printing/SlipFrame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace slipfixture {

inline constexpr const char* kSlipPrinter = "Slip Printer 1";

// The document into gData.vQuery1 (header) and gData.vQuery2 (lines in line
// order); false when there is no such header.
bool openDocument(const QString& txTp, const QString& docNo);
// Sets one parameter value (code, number) for the session.
void setParam(const QString& code, int no, const QString& value);
// A parameter value a test case sets, and setting a case's values.
struct Param {
    const char* code;
    int no;
    const char* value;
};
void setParams(const std::vector<Param>& params);

// The text of tests/printing/golden/<name>.txt.
QString golden(const QString& name);
// Compares the decoded bytes with the golden; with BRT_UPDATE_GOLDENS=1 in
// the environment writes the golden instead.
void expectGolden(const QString& name, const QByteArray& bytes);
// The same for a slip already decoded (and masked where it varies).
void expectGoldenText(const QString& name, const QString& decoded);
// The job files of a printer folder, oldest first; the bytes of the last.
QStringList jobFilesIn(const QString& dir);
QByteArray lastJobIn(const QString& dir);

// The demo company's letterhead in the session: its name, registration and
// VAT numbers and the Millbrook branch's address, telephone and mail.
void setLetterhead();
}  // namespace slipfixture

class SlipFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A request for the current document on the user's printer, with a fixed
    // "Printed :" stamp.
    SlipRequest request(bool reprint = false) const;
    // The job files the printer folder holds, oldest first.
    QStringList jobFiles() const;
    QByteArray lastJob() const;
    QString jobDir() const { return dir_.filePath("jobs"); }
    // Runs statements on the company database of the copy.
    void company(const QStringList& statements);
    // The user's slip printer as the folder of job files.
    void useJobFolder();

    QTemporaryDir dir_;
};
