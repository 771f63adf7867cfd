#pragma once
// What a caller asks of a print unit, and what came of it. A job is a value:
// the unit works on its own copy, so one print never leaves anything for the
// next (the statement mailing prints a document per debtor in one loop).
#include <QString>
#include <QStringList>

struct PrintJob {
    // The document: branch (DOCHeader.SourceBranch), type, number, the
    // debtor account, and the branch of the sales-rep and serial look-ups.
    QString branch, txTp, docNo, account, sourceBranch;
    QString markReprint = QStringLiteral("N");  // "Y": every copy is a re-print
    QString printPrices = QStringLiteral("Y");  // PrintPrices of the report print form ("Y" when blank)
    QString printTxTp;   // resolve the print form of this type instead
    QString subType;     // "DEBPIK": the picking-slip form
    QString lineOrder;   // order of the lines, "0".."8" or "X" (blank: parameter POS 15)
    QString docTitle;    // document title; gives PRTINVHDR.DOCType
    // "Y": the extra prints of an invoice.
    QString printPickingSlip, printDeliveryNote, printSerialSheet, pickingSlipReport;
    // The report output: "P" PDF into the session's PDF folder, "D" direct
    // print, "N" preview.
    QString outputType = QStringLiteral("N");
    // A document's page report only, one copy (a PDF to attach to a mail):
    // the print form of the type when it has a report, else the type's
    // default form when that has one; no till slip and no extra prints.
    bool pageOnly = false;
    // Statements: the period range, its first and last dates and the
    // statement date ("yyyy/mm/dd").
    int fromAP = 0, toAP = 0;
    QString fromDate, toDate, stmtDate;
    // GRV prints ("Y" or "N"): the size-item and serial-number breakdowns,
    // the document's own currency, and the rate of that currency.
    QString sizeItems = QStringLiteral("N"), serials = QStringLiteral("N"), currency = QStringLiteral("N");
    double ccyRate = 0;
};

struct PrintOutcome {
    bool ok = false;
    int printedCopies = 0;  // audited copies and prints
    QStringList pdfFiles;   // written by the reports of the print
    QString error;          // why it was not made, where the print knows it
};
