#pragma once
// What the VAT reports share: the VAT definitions (the company's VAT rate,
// the ledger's input and output VAT accounts, the cash-book transaction
// types), the transaction-type groups, the till-sales figures and the
// conditions every source read of a run carries.
#include "core/db/ResultSet.h"

#include <QString>

// The VAT rate "CO" 1 as a percentage. A rate that is blank, not a number
// ("." decimals) or not above 0 gives false and the message that refuses
// the run.
bool vat_Rate(double& percent, QString& message);
inline constexpr const char* kVatRateRefused = "The VAT rate (company parameter 1) must be a number above 0, not ";

// "GLG" 1 and 2: the ledger accounts of input and output VAT.
QString vat_InputAccount();
QString vat_OutputAccount();
// " AND <alias>GLAccNo IN ('in', 'out')"
QString vat_AccountCondition(const QString& alias);
// " AND <alias>TxTp IN ( SELECT TxTp FROM GLGCBTxTp )"
QString vat_CashBookCondition(const QString& alias);

// The transaction-type groups, as quoted lists for IN / NOT IN.
inline constexpr const char* kVatPurchaseDocs = "('CRDINV','CRDDBN')";
inline constexpr const char* kVatNotOtherCreditor = "('CRDPMT','CRDPMC','CRDPRC','CRDPRV','CRDTKO','CRDINV','CRDDBN')";
inline constexpr const char* kVatTillDocs = "('POSCSH','POSASL','POSCSR','POSART')";
inline constexpr const char* kVatNotDebtorClaims =
    "('DEBPMR','POSCSH','POSART','DEBPMX','POSPCR','DEBPMT','POSASL','POSPMC','POSCSR','DEBTKO')";
inline constexpr const char* kVatNotDebtorDetail =
    "('DEBPMR','POSCSH','POSART','DEBPMX','POSPCR','DEBPMT','POSASL','POSPMC','DEBTKO')";

// The four till-sales figures of DOCHeader T0, each the sum over the till
// sales less the same sum over the till returns, named TotalSalesEx,
// TotalSalesExempt, Export and TotalSalesVAT.
QString vat_TillSalesFigures();

// The run's common conditions: " WHERE <alias>CO = company", the source
// branch on branchColumn unless it is "*ALL*", and the dates on dateColumn,
// both ends inclusive. Columns are written with their alias.
struct VatRange {
    QString branch, from, to;
};
QString vat_Where(const VatRange& range, const QString& co, const QString& branchColumn, const QString& dateColumn);

// A source read of a step: false after the step's error ("SQL Error on " +
// kind + ": " + table + " :-", the server's message) is shown.
bool vat_Read(const QString& sql, brt::db::ResultSet& rows, const QString& table, const QString& routine,
              const QString& errorNo = QStringLiteral("300007"), const QString& kind = QStringLiteral("Table"));
// The number in a row's column, 0 for a NULL.
double vat_Number(const brt::db::ResultSet& rows, int row, const QString& column);
