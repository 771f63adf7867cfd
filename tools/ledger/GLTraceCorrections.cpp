/*
 * Reads the ledger lines that share one trace number and plans corrections to them: reversal,
 * clearing, removal of VAT, and changes of source branch, account, VAT code or date. The readers
 * query the database; the planning functions work on what was read and return statements in a
 * LedgerPlan instead of running them. Updates of lines mostly go in as guards with an expected row
 * count, so lines that changed since the read refuse the correction. An empty plan means there is
 * nothing to change, which differs from a refusal with its message.
 */
#include "tools/ledger/GLTraceCorrections.h"

#include "core/DataModules.h"
#include "core/SysFuncBrt.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/FieldCorrection.h"
#include "tools/accounts/TypedInput.h"

#include <algorithm>

namespace {

const QString kForm = QStringLiteral("GLG302");

QString q(const QString& v) { return sg_Quoted(v); }
// Numbers are sent as quoted text, like the codes.
QString qn(double v) { return sg_Quoted(sld_ShortNumber(v)); }
QString qi(int v) { return sg_Quoted(QString::number(v)); }

// The company is part of the condition because two companies can use the same trace number. The
// text starts with a blank and ends after a value, so callers can append it directly and add
// further conditions with AND.
QString traceWhere(const ToolSession& s, int trace) {
    return QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND GLTrace = ") + qi(trace);
}

// A blank account is not a VAT account. The comparison is by text, so both sides have to be
// trimmed: the account here, the list when it is read.
bool isVAT(const TraceFacts& f, const QString& glAccNo) {
    const QString a = glAccNo.trimmed();
    return !a.isEmpty() && f.vatAccounts.contains(a);
}

bool isCashBook(const TraceFacts& f, const QString& txTp) { return f.cashBookTypes.contains(txTp.trimmed()); }

bool isJournal(const TraceFacts& f, const QString& txTp) {
    // The ledger's own journal counts whether or not the types list it.
    return txTp.trimmed() == QLatin1String("GLGJNL") || f.journalTypes.contains(txTp.trimmed()) || isCashBook(f, txTp);
}

// Every period the trace's lines lie in is open.
QString periodsRefusal(const TraceFacts& f) {
    // Without lines there is no period that could be shown to be open, so the answer is a refusal.
    if (f.lines.empty()) return QStringLiteral("Period of the Transaction is NOT OPEN");
    for (const RowImage& l : f.lines) {
        // A period that is not in the table counts as closed, and one closed period refuses the
        // correction for the whole trace.
        const PeriodRow* p = acc_Period(f.periods, l.value(QStringLiteral("AP")).toInt());
        if (!p || !p->open) return QStringLiteral("Period of the Transaction is NOT OPEN");
    }
    return QString();
}

QString changedRefusal(const RowImage& line) {
    return acc_ChangedByAnotherUser(line.text(QStringLiteral("TxTp")), line.text(QStringLiteral("DocNo")));
}

// One amendment audit row of the trace (FieldName the trace number).
QString auditRow(const ToolSession& s, int trace, const QString& fieldDesc, const QString& account, const QString& description1,
                 const QString& oldText, const QString& newText, double oldValue, double newValue) {
    // The caller must test the result for empty text and refuse the correction then, so that no
    // change is planned without its audit row. A session without a module code is audited under
    // GLG.
    AuditChange a;
    a.modCode = s.modCode.trimmed().isEmpty() ? QStringLiteral("GLG") : s.modCode;
    a.formCode = kForm;
    a.account = account;
    a.docKey = description1;
    a.fieldName = QString::number(trace);
    a.fieldDesc = fieldDesc;
    a.oldText = oldText;
    a.newText = newText;
    a.oldValue = oldValue;
    a.newValue = newValue;
    return acc_AuditRow(s, a);
}

// Takes the first column of the query. The types are trimmed because they are compared with
// trimmed text later.
QStringList readTypes(const QString& sql) {
    QStringList out;
    const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString().trimmed();
    return out;
}

}  // namespace

namespace {

std::vector<RowImage> imagesOf(const brt::db::ResultSet& rs) {
    std::vector<RowImage> out;
    for (int r = 0; r < rs.rowCount(); ++r) out.push_back(RowImage::of(rs, r));
    return out;
}

}  // namespace

// The inner join leaves out lines whose account is missing from the account master, so this list
// can be shorter than the one glg302_ReadTrace returns. A period of 0 or an empty type sets no
// filter.
std::vector<RowImage> glg302_ReadShownLines(const ToolSession& s, const TraceView& v, brt::db::ResultSet* rows) {
    QString sql = QStringLiteral("SELECT T0.*, T1.Description, T1.AllowJnls, T1.ControlAcc FROM GLGAccTxans T0 WITH (NOLOCK) "
                                 "INNER JOIN GLGAccMaster T1 ON T0.CO = T1.CO AND T1.GLAccNo = T0.GLAccNo WHERE T0.CO = ") +
                  sg_Quoted(s.co) + QStringLiteral(" AND T0.GLTrace = ") + sg_Quoted(QString::number(v.trace));
    if (v.ap != 0) sql += QStringLiteral(" AND T0.AP = ") + sg_Quoted(QString::number(v.ap));
    if (!v.txTp.isEmpty()) sql += QStringLiteral(" AND T0.TxTp = ") + sg_Quoted(v.txTp);
    const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql + QStringLiteral(" ORDER BY T0.RecID"));
    // The raw result is handed over as well when the caller asks for it; its rows stand in the
    // same order as the returned images.
    if (rows) *rows = rs;
    return imagesOf(rs);
}

// Finds the line by its RecID alone, without the company, and returns an empty vector when it no
// longer exists. The account master is not joined, so the image has no ControlAcc, AllowJnls or
// Description column; the checks that rely on ControlAcc need a line from one of the joined reads.
std::vector<RowImage> glg302_ReadLine(const ToolSession&, int recID) {
    return imagesOf(
        gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM GLGAccTxans WITH (NOLOCK) WHERE [RecID] = ") + sg_Quoted(QString::number(recID))));
}

// Gives the number that glg302_ClearTrace expects as its line count. Unlike the other reads here
// it carries no NOLOCK hint, so it does not ask for rows that are still uncommitted.
int glg302_CountLines(const ToolSession& s, int trace) {
    const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT COUNT(*) FROM GLGAccTxans WHERE CO = ") + sg_Quoted(s.co) +
                                                            QStringLiteral(" AND GLTrace = ") + sg_Quoted(QString::number(trace)));
    return rs.rowCount() ? rs.value(0, 0).toInt() : 0;
}

// Collects what the checks need in one go: the lines, the VAT accounts, the cash book and journal
// types and the periods. The facts are a snapshot, which is why the plans built on them guard
// their updates.
TraceFacts glg302_ReadTrace(const ToolSession& s, int trace, QString* failedTable) {
    TraceFacts f;
    f.trace = trace;
    // Notes which table was being read and passes the error on, so the caller can name the table
    // in its message. On success failedTable is left as it was.
    const auto read = [&](const char* table, const auto& run) {
        try {
            run();
        } catch (const brt::db::DbError&) {
            if (failedTable) *failedTable = QLatin1String(table);
            throw;
        }
    };
    read("GLGAccTxans", [&] {
        // The left join keeps lines whose account is missing from the master. glg302_ChangeDate
        // expects its update to touch as many rows as there are lines here; with an inner join
        // such a line would be missing from the count and the change would be refused.
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT T0.*, T1.Description, T1.AllowJnls, T1.ControlAcc FROM GLGAccTxans T0 WITH (NOLOCK) LEFT JOIN GLGAccMaster T1 "
                           "ON T0.CO = T1.CO AND T1.GLAccNo = T0.GLAccNo WHERE T0.CO = ") +
            q(s.co) + QStringLiteral(" AND T0.GLTrace = ") + qi(trace) + QStringLiteral(" ORDER BY T0.RecID"));
        for (int r = 0; r < rs.rowCount(); ++r) f.lines.push_back(RowImage::of(rs, r));
    });
    for (int n : {1, 2}) {
        // An unset parameter is skipped, so the list holds two accounts at most and may be empty,
        // in which case no line counts as VAT.
        const QString a = sfbrt_GetParamValue(QStringLiteral("GLG"), n).trimmed();
        if (!a.isEmpty()) f.vatAccounts << a;
    }
    read("GLGCBTxTp", [&] { f.cashBookTypes = readTypes(QStringLiteral("SELECT [TxTp] FROM GLGCBTxTp WITH (NOLOCK)")); });
    read("SysTxTp", [&] {
        // The types ending in CR or DR, together with the ledger's own journal.
        f.journalTypes = readTypes(QStringLiteral("SELECT [TxTp] FROM SysTxTp WITH (NOLOCK) WHERE ([TxTp] LIKE ") + q(QStringLiteral("%CR")) +
                                   QStringLiteral(" OR [TxTp] LIKE ") + q(QStringLiteral("%DR")) + QStringLiteral(" OR [TxTp] = ") +
                                   q(QStringLiteral("GLGJNL")) + QStringLiteral(")"));
    });
    read("SysAP", [&] { f.periods = acc_ReadPeriods(s.co); });
    return f;
}

// Plans two statements for each line: one marks the old line as reversed, the other inserts its
// opposite under newTrace. The caller supplies the new trace number beforehand, and the lines must
// come from a read that joins the account master, since ControlAcc decides whether reversal is
// allowed.
LedgerPlan glg302_ReverseEntry(const ToolSession& s, int trace, const std::vector<RowImage>& lines, int newTrace, bool intoCurrent) {
    if (lines.empty()) return acc_Refuse(QStringLiteral("Nothing to Reverse on Trace ") + QString::number(trace));
    const QString reversed = QStringLiteral("Trace ") + QString::number(trace) + QStringLiteral(" has already been Reversed");
    // The whole trace is checked before anything is planned, so one control account or one line
    // already reversed refuses it entirely.
    for (const RowImage& l : lines) {
        if (l.text(QStringLiteral("ControlAcc")) == QLatin1String("Y"))
            return acc_Refuse(QStringLiteral("Cannot Reverse Entry that contains a CONTROL Account"));
        if (l.text(QStringLiteral("Reversal")) == QLatin1String("Y")) return acc_Refuse(reversed);
    }
    if (newTrace <= 0) return acc_Refuse(QStringLiteral("Error Generating GL Trace Number"));
    LedgerPlan plan;
    for (const RowImage& l : lines) {
        // The mark first: a line another user reversed meanwhile fails the
        // whole reversal.
        plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET Reversal = 'Y', Ref3 = ") +
                              q((QStringLiteral("Reversed To Trace: ") + QString::number(newTrace)).left(50)) + QStringLiteral(" WHERE RecID = ") +
                              q(l.text(QStringLiteral("RecID"))) + QStringLiteral(" AND Reversal <> 'Y'"),
                          1, reversed);
        // The sides are exchanged and the amount keeps its sign: a debit line of 100 becomes Debit
        // 0, Credit 100, Amount 100 with DrCr "C", so the two lines cancel out on the account.
        const bool debit = l.text(QStringLiteral("DrCr")) == QLatin1String("D");
        const double amount = l.number(QStringLiteral("Amount"));
        const auto t = [&](const char* c) { return q(l.text(QLatin1String(c))); };
        // The 32 values follow the column list of the INSERT below. Period and date change
        // together, either both from the session or both from the old line, so they stay in step.
        // Reversal is set to "Y" on the new line as well, which means that the check above refuses
        // to reverse a reversal. The texts are cut to 50 characters after the prefix is added.
        const QStringList values = {
            t("CO"), t("Branch"), t("GLAccNo"), t("GLSubAccNo"), qi(newTrace),
            intoCurrent ? qi(s.ap) : t("AP"), intoCurrent ? q(s.date) : t("TranDate"), t("TxTp"),
            q((QStringLiteral("(Reversed) ") + l.text(QStringLiteral("Details")).trimmed()).left(50)), qn(debit ? 0 : amount), qn(debit ? amount : 0),
            qn(amount), q(debit ? QStringLiteral("C") : QStringLiteral("D")), t("SourceBranch"),
            q((QStringLiteral("(Reversed) ") + l.text(QStringLiteral("Remarks")).trimmed()).left(50)), t("Account"), t("DocNo"), t("Ref1"), t("Ref2"),
            q(QStringLiteral("GLTrace Reversal : ") + QString::number(trace)), t("VATCode"), qn(l.number(QStringLiteral("VATAmount"))), q(s.date),
            q(s.time), q(s.userCode), q(s.macID), t("DocTxTp"), t("CostCenter"), q(QStringLiteral("Y")), q(QStringLiteral("N")), q(QString()),
            t("PostingDate"),
        };
        plan.change.add(QStringLiteral("INSERT INTO GLGAccTxans ( [CO], [Branch], [GLAccNo], [GLSubAccNo], [GLTrace], [AP], [TranDate], [TxTp], "
                                       "[Details], [Debit], [Credit], [Amount], [DrCr], [SourceBranch], [Remarks], [Account], [DocNo], [Ref1], "
                                       "[Ref2], [Ref3], [VATCode], [VATAmount], [DTODate], [DTOTime], [DTOUser], [DTOMacID], [DocTxTp], "
                                       "[CostCenter], [Reversal], [Recon], [ReconDate], [PostingDate] ) VALUES ( ") +
                        values.join(QStringLiteral(", ")) + QStringLiteral(" )"));
    }
    return plan;
}

// Deletes nothing: the lines move to another company code, "01" becoming "X01", and reads by
// company and trace no longer find them. The line count must be fresh, because the update is
// refused unless it touches exactly that many rows.
LedgerPlan glg302_ClearTrace(const ToolSession& s, int trace, int lineCount) {
    if (lineCount <= 0) return acc_Refuse(QStringLiteral("Nothing to Clear on Trace ") + QString::number(trace));
    // Every company's cleared lines keep a code of their own ("X" and the
    // company), so two companies' traces of one number stay apart.
    const QString cleared = (QStringLiteral("X") + s.co).left(10);
    LedgerPlan plan;
    plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET CO = ") + q(cleared) + traceWhere(s, trace), lineCount,
                      QStringLiteral("Trace: ") + QString::number(trace) + QStringLiteral(" CHANGED by another User"));
    // Filled in directly and not through auditRow, because here the trace number goes into the
    // document key and the field name is the column that changes.
    AuditChange audit;
    audit.modCode = QStringLiteral("GLG");
    audit.formCode = kForm;
    audit.docKey = QStringLiteral("GLTrace ") + QString::number(trace);
    audit.fieldName = QStringLiteral("CO");
    audit.fieldDesc = QStringLiteral("Trace Cleared (") + QString::number(lineCount) + QStringLiteral(" lines)");
    audit.oldText = s.co;
    audit.newText = cleared;
    const QString row = acc_AuditRow(s, audit);
    if (row.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    plan.change.add(row);
    return plan;
}

// Adds the VAT line's amount to the exclusive line and deletes the VAT line. With an exclusive
// debit of 100 and a VAT debit of 15, the selected line ends with Debit 115, Amount 115, VATAmount
// 0 and no VAT code. The debit and credit totals of the trace stay the same.
LedgerPlan glg302_RemoveVAT(const ToolSession& s, const RowImage& selected, const TraceFacts& f) {
    if (selected.empty()) return {};
    if (!isJournal(f, selected.text(QStringLiteral("TxTp"))))
        return acc_Refuse(QStringLiteral("Cannot Remove VAT. Transaction Selected is NOT a Cash Book or Journal Type"));
    if (f.lines.empty()) return {};
    // The last VAT line of the trace is the one removed.
    const RowImage* vat = nullptr;
    for (const RowImage& l : f.lines)
        if (isVAT(f, l.text(QStringLiteral("GLAccNo")))) vat = &l;
    if (!vat) return acc_Refuse(QStringLiteral("NO VAT Accounts Found in this Transaction"));
    // Three lines are, for instance, the exclusive line, its VAT line and the opposite side.
    if (f.lines.size() > 3) return acc_Refuse(QStringLiteral("Cannot Remove VAT on more than 3 Detail Lines"));
    // The selected line must be on the same side as the VAT line, because the amount is added to
    // that side; on the other side the trace would go out of balance.
    if (isVAT(f, selected.text(QStringLiteral("GLAccNo"))) || selected.text(QStringLiteral("DrCr")) != vat->text(QStringLiteral("DrCr")))
        return acc_Refuse(QStringLiteral("Cannot Remove VAT - Please select the Exclusive Line and NOT the VAT Line"));
    const QString periods = periodsRefusal(f);
    if (!periods.isEmpty()) return acc_Refuse(periods);
    // vat points into f.lines, so the facts must stay alive and unchanged until the plan is built.
    const double vatAmount = vat->number(QStringLiteral("Amount"));
    const bool debit = vat->text(QStringLiteral("DrCr")) == QLatin1String("D");
    // One of the two columns receives the amount and the other a zero, so a single statement
    // serves both debit and credit.
    const QString amount = qn(vatAmount), zero = q(QStringLiteral("0"));
    LedgerPlan plan;
    // The exclusive line and the VAT line as they were read.
    plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET [VATAmount] = ") + zero + QStringLiteral(",[VATCode] = ") + q(QString()) +
                          QStringLiteral(",[Debit] = [Debit] + ") + (debit ? amount : zero) + QStringLiteral(",[Credit] = [Credit] + ") +
                          (debit ? zero : amount) + QStringLiteral(",[Amount] = [Amount] + ") + amount + QStringLiteral(" WHERE RecID = ") +
                          q(selected.text(QStringLiteral("RecID"))) +
                          acc_StillHoldAll(selected, {QStringLiteral("GLAccNo"), QStringLiteral("DrCr"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                                                      QStringLiteral("Amount"), QStringLiteral("VATAmount")}),
                      1, changedRefusal(selected));
    // The deletion has its own guard: if the VAT line's account, side or amount changed since the
    // read, the addition above must not stand alone.
    plan.change.guard(QStringLiteral("DELETE FROM GLGAccTxans  WHERE RecID = ") + q(vat->text(QStringLiteral("RecID"))) +
                          acc_StillHoldAll(*vat, {QStringLiteral("GLAccNo"), QStringLiteral("DrCr"), QStringLiteral("Amount")}),
                      1, changedRefusal(*vat));
    // What the exclusive line held before and holds after, so the audit
    // shows the change.
    const double before = selected.number(QStringLiteral("Amount"));
    const QString account = selected.text(QStringLiteral("GLAccNo")).trimmed();
    // The audit values are the line's amount before and after, 100 and 115 in the example above.
    const QString audit = auditRow(s, f.trace, QStringLiteral("Remove VAT Entry"), account, QString(),
                                   QStringLiteral("Remove VAT Trace No: ") + QString::number(f.trace), QStringLiteral("Add to Acc.: ") + account,
                                   before, before + vatAmount);
    if (audit.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    plan.change.add(audit);
    return plan;
}

// Returns empty text when the branch may be amended. It needs only the selected line and the
// facts, so it can be asked before a new branch is entered.
QString glg302_BranchRefusal(const RowImage& selected, const TraceFacts& f) {
    if (selected.text(QStringLiteral("ControlAcc")) == QLatin1String("Y"))
        return QStringLiteral("Cannot Amend Sourcebranch. Account Selected is a CONTROL Account");
    if (isVAT(f, selected.text(QStringLiteral("GLAccNo")))) return QStringLiteral("Cannot Amend Sourcebranch. Account Selected is a VAT Account");
    return QString();
}

LedgerPlan glg302_ChangeBranch(const ToolSession& s, const RowImage& selected, const QString& from, const QString& to, const TraceFacts& f) {
    // The checks hold also when the form was opened without a branch.
    const QString refusal = glg302_BranchRefusal(selected, f);
    if (!refusal.isEmpty()) return acc_Refuse(refusal);
    // A blank or unchanged branch gives an empty plan before the periods are looked at, so no
    // refusal appears when there is nothing to change.
    if (to.trimmed().isEmpty() || to.trimmed() == from.trimmed()) return {};
    const QString periods = periodsRefusal(f);
    if (!periods.isEmpty()) return acc_Refuse(periods);
    // Every line read, still in its branch: a line another user moved or
    // added meanwhile refuses the change.
    int inBranch = 0;
    // Each comparison adds 1 or 0: with lines in branches 01, 01 and 02 and a change from 01, the
    // guard expects two rows.
    for (const RowImage& l : f.lines) inBranch += l.text(QStringLiteral("SourceBranch")).trimmed() == from.trimmed();
    LedgerPlan plan;
    plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET  SourceBranch = ") + q(to.trimmed()) + traceWhere(s, f.trace) +
                          QStringLiteral(" AND SourceBranch = ") + q(from.trimmed()),
                      inBranch, changedRefusal(selected));
    // This statement has no branch condition, so it also moves the lines the guard did not cover:
    // in the example above the line in 02 follows, and the whole trace ends in one source branch.
    plan.change.add(QStringLiteral("UPDATE GLGAccTxans SET  SourceBranch = ") + q(to.trimmed()) + traceWhere(s, f.trace));
    const QString audit = auditRow(s, f.trace, QStringLiteral("Change Source Branch"), QString(), QString(), from.trimmed(), to.trimmed(), 0, 0);
    if (audit.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    plan.change.add(audit);
    return plan;
}

// The VAT test comes first, so a VAT account that is also a control account gets the message that
// points to the VAT option.
QString glg302_LineDetailRefusal(const RowImage& selected, const TraceFacts& f) {
    if (isVAT(f, selected.text(QStringLiteral("GLAccNo")))) return QStringLiteral("Not Allowed On VAT Account. Use Remove VAT Option");
    if (selected.text(QStringLiteral("ControlAcc")) == QLatin1String("Y"))
        return QStringLiteral("Cannot Amend Account Number. Account Selected is a CONTROL Account");
    return QString();
}

// Changes the account, the VAT code or both on the selected line alone; the other lines of the
// trace stay as they are. The account record is looked up by the caller and checked here against
// the typed number.
LedgerPlan glg302_ChangeLineDetail(const ToolSession& s, const RowImage& selected, const QString& typedAccount, const GLAccountFound& account,
                                   const QString& vatCode, const TraceFacts& f) {
    if (selected.empty()) return {};
    const QString line = glg302_LineDetailRefusal(selected, f);
    if (!line.isEmpty()) return acc_Refuse(line);
    const TypedCount typed = acc_ReadCount(QStringLiteral("GL.Account No."), typedAccount, 1, 999999999);
    if (!typed.ok) return acc_Refuse(typed.refusal, QStringLiteral("GLAccNo"));
    // The record must belong to the number typed: one found for an earlier entry is refused as if
    // nothing had been found.
    if (!account.found || account.glAccNo != typed.value) return acc_Refuse(QStringLiteral("Account Number Entered was NOT FOUND"), QStringLiteral("GLAccNo"));
    // The new account takes journals and is posted only through itself.
    if (account.controlAcc == QLatin1String("Y")) return acc_Refuse(QStringLiteral("Cannot Post to a CONTROL Account"), QStringLiteral("GLAccNo"));
    // Only an explicit "N" refuses; a blank or any other setting lets the account through.
    if (account.allowJnls == QLatin1String("N")) return acc_Refuse(QStringLiteral("Account does not allow Journals"), QStringLiteral("GLAccNo"));
    if (isVAT(f, QString::number(account.glAccNo)))
        return acc_Refuse(QStringLiteral("Not Allowed On VAT Account. Use Remove VAT Option"), QStringLiteral("GLAccNo"));
    const QString oldAccount = selected.text(QStringLiteral("GLAccNo")).trimmed(), oldVAT = selected.text(QStringLiteral("VATCode")).trimmed();
    const bool accountChanged = QString::number(account.glAccNo) != oldAccount, vatChanged = vatCode.trimmed() != oldVAT;
    // Tested before the periods, so confirming the form without a change gives an empty plan even
    // when a period is closed.
    if (!accountChanged && !vatChanged) return {};
    const QString periods = periodsRefusal(f);
    if (!periods.isEmpty()) return acc_Refuse(periods);
    const QString recID = q(selected.text(QStringLiteral("RecID")));
    LedgerPlan plan;
    if (accountChanged) {
        plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET  GLAccNo = ") + qi(account.glAccNo) + QStringLiteral(" WHERE RecID = ") + recID +
                              acc_StillHoldAll(selected, {QStringLiteral("GLAccNo"), QStringLiteral("VATCode")}),
                          1, changedRefusal(selected));
        // The descriptions go in as the old and new text, the account numbers as the old and new
        // value.
        const QString a = auditRow(s, f.trace, QStringLiteral("UPDATE GL Account No."), QString(), QString(),
                                   selected.text(QStringLiteral("Description")), account.description, oldAccount.toDouble(), double(account.glAccNo));
        if (a.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
        plan.change.add(a);
    }
    if (vatChanged) {
        // This guard tests the VAT code only. When both fields change, the statement above has
        // already replaced the account, so a test for the old account would fail on the plan's own
        // update.
        plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET  VATCode = ") + q(vatCode.trimmed()) + QStringLiteral(" WHERE RecID = ") + recID +
                              QStringLiteral(" AND ") + acc_StillHolds(QStringLiteral("VATCode"), selected.value(QStringLiteral("VATCode"))),
                          1, changedRefusal(selected));
        const QString a = auditRow(s, f.trace, QStringLiteral("Change the VAT Code."), QString(),
                                   QStringLiteral("VAT Code Chnage : ") + oldVAT + QStringLiteral(" - ") + vatCode.trimmed(), oldVAT, vatCode.trimmed(), 0, 0);
        if (a.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
        plan.change.add(a);
    }
    return plan;
}

// Narrower than the journal test used for removing VAT: a type ending in CR or DR that is not a
// cash book type passes there but cannot have its date changed.
QString glg302_DateRefusal(const RowImage& selected, const TraceFacts& f) {
    const QString txTp = selected.text(QStringLiteral("TxTp")).trimmed();
    if (txTp != QLatin1String("GLGJNL") && !isCashBook(f, txTp)) return QStringLiteral("Cannot Change Date - Transaction Type does not allow");
    return QString();
}

// Moves the whole trace to a new date, together with the period that holds that date. Both ends
// are checked: the new period must exist, be active and be open, and the periods the lines lie in
// now must be open too.
LedgerPlan glg302_ChangeDate(const ToolSession& s, const RowImage& selected, const QString& typedDate, const TraceFacts& f) {
    if (selected.empty()) return {};
    const QString type = glg302_DateRefusal(selected, f);
    if (!type.isEmpty()) return acc_Refuse(type);
    const TypedText date = acc_ReadDate(QStringLiteral("new Date"), typedDate);
    if (!date.ok) return acc_Refuse(date.refusal, QStringLiteral("TranDate"));
    const PeriodRow* p = acc_PeriodOf(f.periods, date.value);
    if (!p) return acc_Refuse(QStringLiteral("No Period holds the New Date"), QStringLiteral("TranDate"));
    if (!p->active) return acc_Refuse(QStringLiteral("Period for New Date is NOT Active"), QStringLiteral("TranDate"));
    if (!p->open) return acc_Refuse(QStringLiteral("Period for New Date is NOT OPEN"), QStringLiteral("TranDate"));
    const QString periods = periodsRefusal(f);
    if (!periods.isEmpty()) return acc_Refuse(periods);
    const QString oldDate = selected.text(QStringLiteral("TranDate")).trimmed();
    // Compared with the selected line's date only, and after the period checks, so a closed period
    // is reported even when the date was not changed.
    if (date.value == oldDate) return {};
    LedgerPlan plan;
    // Every line read, none moved meanwhile.
    plan.change.guard(QStringLiteral("UPDATE GLGAccTxans SET  TranDate = ") + q(date.value) + QStringLiteral(", AP = ") + qi(p->ap) +
                          traceWhere(s, f.trace),
                      int(f.lines.size()), changedRefusal(selected));
    // One audit row covers the trace; its old date is the one on the selected line.
    const QString a = auditRow(s, f.trace, QStringLiteral("Change Transaction Date"), QString(), QString(), oldDate, date.value, 0, 0);
    if (a.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    plan.change.add(a);
    return plan;
}
