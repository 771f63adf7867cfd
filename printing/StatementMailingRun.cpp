#include "printing/StatementMailingRun.h"

#include "channels/DesktopMail.h"
#include "channels/SmtpMail.h"
#include "channels/SysComms.h"
#include "channels/SysWhatsAppMessage.h"
#include "channels/TSysMailLog.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintControl.h"
#include "printing/repDEB105R.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("RDR006C");

QString q(const QString& v) { return sg_Quoted(v); }
QString modCode() { return gModCode.trimmed().isEmpty() ? QStringLiteral("DEB") : gModCode; }
QString macId() { return gMACAddress.isEmpty() ? gMacID : gMACAddress; }

// The claims the runs of this program hold now: never taken over.
QSet<int>& liveClaims() {
    static QSet<int> claims;
    return claims;
}

}  // namespace

StatementMailingRun::StatementMailingRun(MailingRunInput input) : in_(std::move(input)) {
    if (in_.docFromDate.isEmpty()) in_.docFromDate = in_.fromDate;
    if (in_.docToDate.isEmpty()) in_.docToDate = in_.toDate;
}

void StatementMailingRun::changed(int row) {
    if (rowChanged) rowChanged(row);
}

void StatementMailingRun::say(const QString& kind, const QString& text) {
    if (status) status(kind, text);
}

bool StatementMailingRun::BuildRows() {
    rows_.clear();
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT DISTINCT Account, Name, Branch, Balance, ContactEmail, ContactCell FROM ") +
                                       in_.tempTable + QStringLiteral(" WITH (NOLOCK) WHERE Send = 'Y' ORDER BY Account, ContactEmail, ContactCell"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error: ") + in_.tempTable + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        return false;
    }
    say(QStringLiteral("Error"), QStringLiteral("Build Accounts List....."));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto v = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
        const double balance = v("Balance").toDouble();
        if (in_.ignoreNegative && balance < 0) continue;
        if (in_.ignoreZero && balance > -0.5 && balance < 0.5) continue;
        MailingRow row;
        row.account = v("Account").toString().trimmed();
        row.name = v("Name").toString();
        row.branch = v("Branch").toString().trimmed();
        row.balance = balance;
        row.email = v("ContactEmail").toString().trimmed();
        row.cell = v("ContactCell").toString().trimmed();
        rows_.push_back(row);
    }
    return true;
}

int StatementMailingRun::Count(const char* status) const {
    int n = 0;
    for (const MailingRow& r : rows_) n += r.status == QLatin1String(status);
    return n;
}

int StatementMailingRun::Failed() const { return Count(kMailNotSent); }

void StatementMailingRun::fail(MailingRow& row, const QString& why) {
    row.status = QLatin1String(kMailNotSent);
    row.errorMsg = why;
    row.retry = QStringLiteral("Y");
}

bool StatementMailingRun::Run(bool resend) {
    for (int i = 0; i < int(rows_.size()); ++i) {
        MailingRow& row = rows_[i];
        ++count_;
        if (row.account.isEmpty()) continue;
        say(QStringLiteral("Info"), QStringLiteral("Processing Account : ") + row.account);
        if (resend && row.retry == QLatin1String("Y") && row.status != QLatin1String(kMailNotSent)) continue;
        row.status = QLatin1String(kMailSending);
        row.errorMsg.clear();
        changed(i);
        if (logAddress(row).isEmpty()) {
            fail(row, in_.commsMethod == QLatin1String("WHATSAPP") ? QStringLiteral("No CellPhone Number for this Contact")
                                                                   : QStringLiteral("No E-mail Address for this Contact"));
            changed(i);
            continue;
        }
        const Claim claimed = claim(row, resend);
        if (claimed == Claim::Sent) {
            row.status = QLatin1String(kMailSkipped);
            row.retry = QStringLiteral("Y");
            changed(i);
            continue;
        }
        if (claimed != Claim::Claimed) {
            changed(i);
            continue;
        }
        say(QStringLiteral("Info"), QStringLiteral("Creating PDF Files"));
        if (row.files.isEmpty() && !makeFiles(row)) {
            releaseClaim(row);
            changed(i);
            continue;
        }
        say(QStringLiteral("Info"), QStringLiteral("Processing Statement"));
        if (!send(row)) {
            releaseClaim(row);
            changed(i);
            continue;
        }
        row.status = QLatin1String(kMailSent);
        row.retry = QStringLiteral("Y");
        if (!row.leftOut.isEmpty()) row.errorMsg = QStringLiteral("Documents NOT attached : ") + row.leftOut.join(QStringLiteral("; "));
        changed(i);
        if (!finishClaim(row)) return false;
        if (in_.pauseCount > 0 && count_ >= in_.pauseCount) {
            sg_ShowMessage(QStringLiteral("Paused at : ") + QString::number(count_) + QStringLiteral(" of ") + QString::number(rows_.size()) +
                           QStringLiteral(" Accounts."));
            count_ = 0;
        }
    }
    sayDone();
    return true;
}

void StatementMailingRun::sayDone() {
    const int rows = int(rows_.size()), sent = Count(kMailSent), failed = Failed();
    int partial = 0;
    for (const MailingRow& r : rows_) partial += r.status == QLatin1String(kMailSent) && !r.leftOut.isEmpty();
    const QString of = QStringLiteral(" of ") + QString::number(rows);
    if (rows == 0) {
        say(QStringLiteral("Error"), QStringLiteral("No Data Found"));
        sg_ShowErrorBox(QStringLiteral("No Data Found") + kCR + QStringLiteral("No account is selected to be sent."));
        return;
    }
    if (sent == 0 && failed > 0) {
        const QString text = QStringLiteral("NO Statements were Sent : ") + QString::number(failed) + of +
                             QStringLiteral(" Accounts failed (see Error Msg)");
        say(QStringLiteral("Error"), text);
        sg_ShowErrorBox(text);
        return;
    }
    QString text = QStringLiteral("Utility Complete!");
    if (failed > 0) text += kCR + QString::number(failed) + of + QStringLiteral(" Statements NOT SENT (see Error Msg)");
    if (partial > 0) text += kCR + QString::number(partial) + of + QStringLiteral(" Statements sent without some of their Documents (see Error Msg)");
    if (sent == 0 && failed == 0) text += kCR + QStringLiteral("Every Statement had been mailed before: none was sent again");
    say(failed > 0 || partial > 0 ? QStringLiteral("Error") : QStringLiteral("Msg"), QString(text).replace(kCR, QStringLiteral(" - ")).remove(QLatin1Char('!')));
    sg_ShowMessage(text);
}

namespace {

// The error texts shown while it lives (each still shown, to the host
// before it), so that a row can say in the cause's own words why its files
// were not made.
class ShownErrors : public DialogHost {
public:
    ShownErrors() : next_(sg_DialogHost()) { sg_SetDialogHost(this); }
    ~ShownErrors() override { sg_SetDialogHost(&next_); }
    ShownErrors(const ShownErrors&) = delete;
    ShownErrors& operator=(const ShownErrors&) = delete;

    // Why an outcome was not made: its own reason, else the first error
    // shown, else that no PDF came.
    QString why(const PrintOutcome& done) const {
        if (!done.error.trimmed().isEmpty()) return oneLine(done.error);
        if (!texts_.isEmpty()) return texts_.first();
        return QStringLiteral("no PDF file was written");
    }

    void showError(const ErrorDialogData& d) override {
        texts_ << oneLine(d.xMessage);
        next_.showError(d);
    }
    void showErrorBox(const QString& text) override {
        texts_ << oneLine(text);
        next_.showErrorBox(text);
    }
    void showStopBox(const QString& caption, const QString& text) override {
        texts_ << oneLine(text);
        next_.showStopBox(caption, text);
    }
    void showInfo(const QString& m, int ms) override { next_.showInfo(m, ms); }
    void showMessage(const QString& m, int ms) override { next_.showMessage(m, ms); }
    void showWarning(const QString& w, int ms) override { next_.showWarning(w, ms); }
    bool askYesNo(const QString& t, const QString& m) override { return next_.askYesNo(t, m); }
    bool confirmPrint(const QString& m) override { return next_.confirmPrint(m); }
    void showAccessDenied(const QString& no, const QString& p, const QString& r, int left) override { next_.showAccessDenied(no, p, r, left); }
    bool showVersionMismatch(const QString& exe, const QString& system) override { return next_.showVersionMismatch(exe, system); }
    void runSupervisorOverride(TSupervisorOverride& f) override { next_.runSupervisorOverride(f); }
    void runDoubleOverride(TDoubleOverride& f) override { next_.runDoubleOverride(f); }
    void processEvents() override { next_.processEvents(); }

private:
    static QString oneLine(const QString& text) {
        static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
        return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
    }
    DialogHost& next_;
    QStringList texts_;
};

}  // namespace

bool StatementMailingRun::makeFiles(MailingRow& row) {
    PrintJob job;
    job.account = row.account;
    job.fromAP = in_.fromAP;
    job.toAP = in_.toAP;
    job.fromDate = in_.fromDate;
    job.toDate = in_.toDate;
    job.stmtDate = sg_GetDate(0);
    job.docTitle = QStringLiteral("STMT");
    job.outputType = QStringLiteral("P");
    {
        const ShownErrors shown;
        const PrintOutcome statement = prt_RunPrintUnit(QLatin1String(kUnitMailedStatement), job);
        files_ << statement.pdfFiles;
        if (!statement.ok || statement.pdfFiles.isEmpty()) {
            fail(row, QStringLiteral("The Statement could not be created : ") + shown.why(statement));
            return false;
        }
        row.files = statement.pdfFiles;
    }
    row.leftOut.clear();
    if (!in_.attachDocuments) return true;
    brt::db::ResultSet docs;
    try {
        docs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT TxTp, DocNo, SourceBranch FROM DEBTxan WITH (NOLOCK) WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") +
            q(gDebtorBranch) + QStringLiteral(" AND Account = ") + q(row.account) + QStringLiteral(" AND TranDate >= ") + q(in_.docFromDate) +
            QStringLiteral(" AND TranDate <= ") + q(in_.docToDate) +
            QStringLiteral(" AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') ORDER BY TranDate, RecID"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("305-05"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("PrintInvoices"));
        fail(row, QStringLiteral("SQL Error on Table: DEBTxan :- ") + e.message());
        row.files.clear();
        return false;
    }
    for (int r = 0; r < docs.rowCount(); ++r) {
        PrintJob d;
        d.branch = d.sourceBranch = docs.value(r, QStringLiteral("SourceBranch")).toString();
        d.txTp = docs.value(r, QStringLiteral("TxTp")).toString();
        d.docNo = docs.value(r, QStringLiteral("DocNo")).toString();
        d.account = row.account;
        d.printPrices = QStringLiteral("Y");
        d.markReprint = QStringLiteral("N");
        d.outputType = QStringLiteral("P");
        d.pageOnly = true;
        const ShownErrors shown;
        const PrintOutcome done = sdpc_PrintDocument(d);
        files_ << done.pdfFiles;
        if (done.ok && !done.pdfFiles.isEmpty())
            row.files << done.pdfFiles;
        else
            row.leftOut << d.txTp.trimmed() + QLatin1Char(' ') + d.docNo.trimmed() + QStringLiteral(" - ") + shown.why(done);
    }
    return true;
}

QString StatementMailingRun::logAddress(const MailingRow& row) const {
    return in_.commsMethod == QLatin1String("WHATSAPP") ? row.cell : row.email;
}

StatementMailingRun::Claim StatementMailingRun::claim(MailingRow& row, bool takeOver) {
    const QString address = logAddress(row);
    const QString today = sg_GetDate(0);
    // A period that has not ended is mailed once a day.
    const QString since = std::min(in_.toDate, today);
    const QString where = QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") + q(gBranch) +
                          QStringLiteral(" AND ModCode = ") + q(modCode()) + QStringLiteral(" AND Email = ") + q(address) +
                          QStringLiteral(" AND Account = ") + q(row.account);
    const QString sending = q(QString::number(kMailLogSending));
    BrtConnection& db = gData.Brantel;
    try {
        // The transaction holds the log's rows of the contact from this read
        // to the commit, so two runs never both find the contact free.
        db.BeginTrans();
        const brt::db::ResultSet rs = db.OpenDataSet(
            QStringLiteral("SELECT RecID, Status, DTODate, DTOTime, DTOUser, DTOMacID FROM SysMailLog WITH (UPDLOCK, HOLDLOCK)") + where +
            QStringLiteral(" AND (Status = ") + sending + QStringLiteral(" OR (Status = ") + q(QString::number(kMailLogSent)) +
            QStringLiteral(" AND DTODate >= ") + q(since) + QStringLiteral(")) ORDER BY RecID"));
        int held = -1;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (rs.value(r, QStringLiteral("Status")).toString().trimmed() == QString::number(kMailLogSent)) {
                db.RollbackTrans();
                return Claim::Sent;
            }
            if (held < 0) held = r;
        }
        if (held >= 0) {
            const auto v = [&](const char* c) { return rs.value(held, QLatin1String(c)).toString().trimmed(); };
            const int id = rs.value(held, QStringLiteral("RecID")).toInt();
            const QString by = v("DTOUser") + QStringLiteral(" (") + v("DTOMacID") + QStringLiteral(") at ") + v("DTODate") + QLatin1Char(' ') +
                               v("DTOTime");
            const ProgramFormats& f = sg_ProgramFormats();
            const QDateTime at = QDateTime::fromString(v("DTODate") + QLatin1Char(' ') + v("DTOTime"), f.dateFormat + QLatin1Char(' ') + f.timeFormat);
            const QDateTime now(sg_ParseDate(today), QTime::currentTime());
            const bool ours = v("DTOUser") == gUserCode.trimmed() && v("DTOMacID") == macId().trimmed();
            // A claim no run may still be sending under: this workstation's
            // and user's (no run of this program holds it), or an old one.
            const bool stopped =
                !liveClaims().contains(id) && (ours || !at.isValid() || at.secsTo(now) >= kMailClaimMinutes * 60);
            if (!stopped || !takeOver) {
                db.RollbackTrans();
                fail(row, stopped ? QStringLiteral("A run stopped while sending this Statement (") + by +
                                        QStringLiteral("): it may have reached the contact. Re-send Failed Mail sends it again")
                                  : QStringLiteral("Being sent by another run : ") + by);
                return Claim::Held;
            }
            db.Execute(QStringLiteral("UPDATE SysMailLog SET DTODate = ") + q(today) + QStringLiteral(", DTOTime = ") + q(sg_GetTime()) +
                       QStringLiteral(", DTOUser = ") + q(gUserCode) + QStringLiteral(", DTOMacID = ") + q(macId()) +
                       QStringLiteral(" WHERE RecID = ") + QString::number(id) + QStringLiteral(" AND Status = ") + sending);
            row.claim = id;
        } else {
            TSysMailLog log;
            log.Prepare();
            log.CO = gCO;
            log.Branch = gBranch;
            log.ModCode = modCode();
            log.Email = address;
            log.Account = row.account;
            log.Status = kMailLogSending;
            log.DTODate = today;
            log.DTOTime = sg_GetTime();
            log.DTOUser = gUserCode;
            log.DTOMacID = macId();
            QString result;
            log.GenerateSQL(result);
            if (result != QLatin1String("0")) {
                db.RollbackTrans();
                sg_ShowError(QStringLiteral("100012"), QStringLiteral("Error Generating SQL SysMailLog ") + kCR + result, kProgram,
                             QStringLiteral("WriteMailLog"));
                fail(row, QStringLiteral("Error Generating SQL SysMailLog ") + result);
                return Claim::Failed;
            }
            db.Execute(log.ReturnSQL());
            const brt::db::ResultSet id = db.OpenDataSet(QStringLiteral("SELECT MAX(RecID) FROM SysMailLog") + where + QStringLiteral(" AND Status = ") +
                                                         sending + QStringLiteral(" AND DTOUser = ") + q(gUserCode) +
                                                         QStringLiteral(" AND DTOMacID = ") + q(macId()));
            row.claim = id.rowCount() ? id.value(0, 0).toInt() : 0;
        }
        db.CommitTrans();
    } catch (const brt::db::DbError& e) {
        db.RollbackTrans();
        row.claim = 0;
        // Better not sent than sent twice.
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysMailLog :-") + kCR + e.message(), kProgram,
                     QStringLiteral("MailSent"));
        fail(row, QStringLiteral("SQL Error on Table: SysMailLog :- ") + e.message());
        return Claim::Failed;
    }
    liveClaims().insert(row.claim);
    return Claim::Claimed;
}

bool StatementMailingRun::finishClaim(MailingRow& row) {
    const int id = std::exchange(row.claim, 0);
    liveClaims().remove(id);
    sg_ClearSQL();
    sg_AddSQL(QStringLiteral("UPDATE SysMailLog SET Status = ") + q(QString::number(kMailLogSent)) + QStringLiteral(", DTODate = ") +
                  q(sg_GetDate(0)) + QStringLiteral(", DTOTime = ") + q(sg_GetTime()) + QStringLiteral(" WHERE RecID = ") + QString::number(id),
              QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}

void StatementMailingRun::releaseClaim(MailingRow& row) {
    const int id = std::exchange(row.claim, 0);
    liveClaims().remove(id);
    // Not sent: a later run may send it. A failed delete is shown, and the
    // contact is then seen as a stopped send.
    sg_ClearSQL();
    sg_AddSQL(QStringLiteral("DELETE FROM SysMailLog WHERE RecID = ") + QString::number(id) + QStringLiteral(" AND Status = ") +
                  q(QString::number(kMailLogSending)),
              QStringLiteral("NEW"));
    gData.brt_ExecSQL(1);
}

bool StatementMailingRun::send(MailingRow& row) {
    if (in_.commsMethod == QLatin1String("WHATSAPP")) return sendWhatsApp(row);
    return sendMail(row);
}

bool StatementMailingRun::sendMail(MailingRow& row) {
    if (in_.noMail) return true;
    MailMessage m;
    m.senderName = gBRName;
    m.fromAddress = mail_SenderAddress();
    m.to = row.email;
    if (!in_.mailCC.trimmed().isEmpty() && !in_.mailCC.contains(row.email)) m.bcc = in_.mailCC.trimmed();
    m.body = in_.message;
    m.attachments = row.files;
    if (in_.emailClient) {
        m.subject = gBRShortName + QStringLiteral(" Statements and Invoices for Account- ") + row.account;
        const MailResult shown = mail_ShowInDesktopClient(m);
        if (!shown) {
            fail(row, shown.error);
            return false;
        }
    } else {
        m.subject = gBRShortName + QStringLiteral(" Invoices and Statements - ") + row.account;
        const MailServer server = mail_CompanyServer();
        const MailResult sent = mail_SendSMTP(server, m);
        if (!sent) {
            fail(row, QLatin1String(kMailRunConnectFailed) + server.host + QStringLiteral(" : ") + sent.error);
            return false;
        }
    }
    if (in_.sendSms) sendSms(row);
    return true;
}

void StatementMailingRun::sendSms(const MailingRow& row) {
    if (!sysc_ValidCellNo(row.cell)) return;
    const QString text = QStringLiteral("The Statements from ") + gBRShortName + QStringLiteral(" has been mailed to you. ") +
                         QStringLiteral("Your Statement Balance is : ") + sg_FormatNumber(row.balance, 2);
    const SmsResult sent = sms_SendByGateway(row.cell, text);
    if (!sent) sg_ShowError(QStringLiteral("305-09"), sent.error, kProgram, QStringLiteral("SendSMS"));
}

bool StatementMailingRun::sendWhatsApp(MailingRow& row) {
    if (!swa_CheckSettings()) {
        sg_ShowError(QStringLiteral("999-99"), swa_Error, kProgram, QStringLiteral("Send_WhatsAPP_Statement"));
        fail(row, swa_Error);
        return false;
    }
    for (int f = 0; f < row.files.size(); ++f) {
        swa_Phone = row.cell;
        swa_Message = f == 0 ? in_.message : QString();
        swa_Attachment = row.files[f];
        if (!swa_SendMessage()) {
            fail(row, gLastError);
            return false;
        }
    }
    return true;
}

void StatementMailingRun::RemoveFiles() {
    for (const QString& f : files_) QFile::remove(f);
    files_.clear();
    for (MailingRow& r : rows_) r.files.clear();
}
