#pragma once
// The print work tables: one document handed to the report print forms
// through per-session work tables of the company database. The forms read
// them as their data sets (PRTINVHDR, PRTINVDET, PRTINVSER, PRTINVKIT), so
// the tables, their columns in this order and their contents are the
// contract between the program and the print forms' templates. PRTVOUCHERS
// holds one voucher; PRTINVPAY is a name that is made and dropped but never
// created, and PRTINVKIT is created but never filled (kit components travel
// as PRTINVDET rows).
//
// Rows go in through PrtRow, which names every column of its table, cuts a
// text to its column's width (the embedded engine and a server then keep the
// same value) and types every value by its column.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <span>
#include <vector>

class BrtQuery;

struct PrtColumn {
    const char* name;
    char type;    // 'C' nvarchar(length), 'X' nvarchar(max), 'F' float, 'I' int, 'P' image
    int length;   // 'C' only
    char source;  // 'D': the document row's column of the same name; '-': the writer's
};

struct PrtTable {
    const char* base;  // "PRTINVHDR", ...
    std::span<const PrtColumn> columns;
    const PrtColumn* find(const QString& name) const;
};

const PrtTable& sdpc_HeaderTable();      // PRTINVHDR, 114 columns after RecID
const PrtTable& sdpc_LineTable();        // PRTINVDET, 76
const PrtTable& sdpc_SerialTable();      // PRTINVSER, 11
const PrtTable& sdpc_SerialSheetTable(); // PRTINVSER as the serial sheet: SerialNo of type 'X'
const PrtTable& sdpc_KitTable();         // PRTINVKIT, 11
const PrtTable& sdpc_VoucherTable();     // PRTVOUCHERS, 18

// The six print work tables of one print: "##tmp_" + base name + "_" +
// the session.
struct SdpcTables {
    QString HDR, DET, PAY, KIT, SER, VOUCHERS;
};
// The table names of this session.
SdpcTables sdpc_MakeTableNames();

// Create PRTINVHDR, PRTINVDET, PRTINVSER and PRTINVKIT in this order, stopping
// at the first that fails (its error was shown by the batch); the voucher
// table; the serial-sheet shape of PRTINVSER.
bool sdpc_CreateTempTables(const SdpcTables& tables);
bool sdpc_CreateVoucherTable(const SdpcTables& tables);
bool sdpc_CreateSerialSheetTable(const SdpcTables& tables);

// Drop the four document tables / all six names (each its own batch).
void sdpc_DropDocumentTables(const SdpcTables& tables);
void sdpc_DropAllTables(const SdpcTables& tables);

// One row of a print table.
class PrtRow {
public:
    explicit PrtRow(const PrtTable& table);

    // The value of a column, typed by it; a name the table lacks is a fault
    // of the program (std::logic_error).
    PrtRow& set(const char* column, const QString& text);
    PrtRow& set(const char* column, const char* text) { return set(column, QString::fromUtf8(text)); }
    PrtRow& set(const char* column, double value);
    PrtRow& set(const char* column, int value);
    // A picture, or null without one.
    PrtRow& setPicture(const char* column, const QByteArray* picture);
    // Every 'D' column from the current row of the document; a column the row
    // lacks is the document's fault (DbError from the query).
    PrtRow& copyFrom(const BrtQuery& document);

    QVariant value(const char* column) const;
    QString text(const char* column) const { return value(column).toString(); }
    double number(const char* column) const { return value(column).toDouble(); }

    // "INSERT INTO <table> (every column) VALUES (:every column)" with the
    // values bound, on the given query; throws DbError.
    void insert(BrtQuery& q, const QString& tableName) const;

private:
    int index(const char* column) const;
    const PrtTable& table_;
    std::vector<QVariant> values_;
};

// The column text cut to its width; other types unchanged.
QString prt_CutToWidth(const PrtColumn& column, const QString& text);
