#pragma once
// Creditor look-ups and pick lists. The look-ups read the company database
// (creditor rows of the creditor-share branch gCreditorBranch), return their
// main value and put further columns into fixed return slots; they do not
// catch server errors: a failing read raises CrdLookupError with the
// routine's message, for the caller's own error handling.
#include <QString>

#include <stdexcept>

class CrdLookupError : public std::runtime_error {
public:
    explicit CrdLookupError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Name (empty when no row); gRetText01..10 VATNumber, CorvanAccNo,
// GRVProcess, CrossOrder, OrderMandatory, DCSupplier, Trade, Status,
// Consolidate, Transporter.
void crd_GetCreditorName(const QString& account, QString& name);
// Buyer code; gRetText01 buyer name, gRetText02 code + " - " + name.
void crd_GetAccountBuyer(const QString& account, QString& buyer);
// Description; gRetText01..06 ShortName, UpdateStockValue, UpdateRebate,
// PriceDifference, OtherIncome, SettlementDisc; gRetInteger01 GLAcNo.
void crd_GetClaimDesc(const QString& claimCode, QString& description);
// Description; gRetText01 ShortName; gRetInteger01 GLAcNo.
void crd_GetRebateDesc(const QString& rebateCode, QString& description);
// gRetValue01 the active invoice rebates (claimed on the invoice),
// gRetValue02 all other active rebates; type "S" is never summed.
bool crd_GetRebateSummed(const QString& account);
// The sum of the age buckets of the account's balance row of a period.
double crd_GetCRDBalance(const QString& account, int ap);

// The creditor pick list (TfrmBRT001) modally: true with account and name
// after a choice. Trade: "T" trade only, "N" non-trade only, else all.
bool crd_PickCreditor(const QString& trade, QString& account, QString& name, const QString& startText = QString());
// The same through the return area: gRetText01 account, 02 name,
// 03 CorvanAccNo, 04 the trade filter (empty), 08 status, 09 VAT indicator.
// A start text of ">" means none.
bool crd_SelectCreditor(const QString& startText);
// The claim-reason and rebate-code pick lists (TfrmCRD904, TfrmCRD906):
// the code chosen (empty when none) and gRetText01 its description. The
// return area is not cleared first.
void crd_SelectClaimReason(QString& claimCode);
void crd_SelectRebateCode(QString& rebateCode);
