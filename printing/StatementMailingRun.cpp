#include "printing/StatementMailingRun.h"

#include "channels/DesktopMail.h"
#include "channels/SmtpMail.h"
#include "channels/SysComms.h"
#include "channels/SysWhatsAppMessage.h"
#include "channels/TSysMailLog.h"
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

#include <QFile>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("RDR006C");

QString q(const QString& v) { return sg_Quoted(v); }
QString modCode() { return gModCode.trimmed().isEmpty() ? QStringLiteral("DEB") : gModCode; }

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

int StatementMailingRun::Failed() const {
    int n = 0;
    for (const MailingRow& r : rows_) n += r.status == QLatin1String(kMailNotSent);
    return n;
}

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
        if (mailSent(row)) {
            row.status = QLatin1String(kMailSkipped);
            row.retry = QStringLiteral("Y");
            changed(i);
            continue;
        }
        say(QStringLiteral("Info"), QStringLiteral("Creating PDF Files"));
        if (row.files.isEmpty() && !makeFiles(row)) {
            changed(i);
            continue;
        }
        say(QStringLiteral("Info"), QStringLiteral("Processing Statement"));
        if (!send(row)) {
            changed(i);
            continue;
        }
        row.status = QLatin1String(kMailSent);
        row.retry = QStringLiteral("Y");
        changed(i);
        if (!writeMailLog(row)) return false;
        if (in_.pauseCount > 0 && count_ >= in_.pauseCount) {
            sg_ShowMessage(QStringLiteral("Paused at : ") + QString::number(count_) + QStringLiteral(" of ") + QString::number(rows_.size()) +
                           QStringLiteral(" Accounts."));
            count_ = 0;
        }
    }
    say(QStringLiteral("Msg"), QStringLiteral("Utility Complete"));
    sg_ShowMessage(QStringLiteral("Utility Complete!"));
    return true;
}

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
    const PrintOutcome statement = prt_RunPrintUnit(QLatin1String(kUnitMailedStatement), job);
    files_ << statement.pdfFiles;
    if (!statement.ok || statement.pdfFiles.isEmpty()) {
        fail(row, QStringLiteral("The Statement could not be created"));
        return false;
    }
    QStringList files = statement.pdfFiles;
    if (in_.attachDocuments) {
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
            fail(row, QStringLiteral("The Documents could not be read"));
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
            const PrintOutcome done = sdpc_PrintDocument(d);
            files_ << done.pdfFiles;
            if (!done.ok || done.pdfFiles.isEmpty()) {
                fail(row, QStringLiteral("Document NOT created : ") + d.txTp + QLatin1Char(' ') + d.docNo);
                return false;
            }
            files << done.pdfFiles;
        }
    }
    row.files = files;
    return true;
}

QString StatementMailingRun::logAddress(const MailingRow& row) const {
    return in_.commsMethod == QLatin1String("WHATSAPP") ? row.cell : row.email;
}

bool StatementMailingRun::mailSent(const MailingRow& row) {
    const QString address = logAddress(row);
    if (address.isEmpty()) return false;
    // Sent earlier in this run (the log's date rule cannot see a run of a
    // period that has not ended yet).
    if (sent_.contains(row.account + QLatin1Char('|') + address)) return true;
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT COUNT(*) FROM SysMailLog WITH (NOLOCK) WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") + q(gBranch) +
            QStringLiteral(" AND ModCode = ") + q(modCode()) + QStringLiteral(" AND Email = ") + q(address) + QStringLiteral(" AND Account = ") +
            q(row.account) + QStringLiteral(" AND Status = '1' AND DTODate >= ") + q(in_.toDate));
        return rs.rowCount() && rs.value(0, 0).toInt() > 0;
    } catch (const brt::db::DbError& e) {
        // Better not sent than sent twice.
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysMailLog :-") + kCR + e.message(), kProgram,
                     QStringLiteral("MailSent"));
        return true;
    }
}

bool StatementMailingRun::send(MailingRow& row) {
    if (in_.commsMethod == QLatin1String("WHATSAPP")) return sendWhatsApp(row);
    return sendMail(row);
}

bool StatementMailingRun::sendMail(MailingRow& row) {
    if (row.email.isEmpty()) {
        fail(row, QStringLiteral("No E-mail Address for this Contact"));
        return false;
    }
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
            fail(row, QLatin1String(kMailRunConnectFailed) + server.host);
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
    if (row.cell.isEmpty()) {
        fail(row, QStringLiteral("No CellPhone Number for this Contact"));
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

bool StatementMailingRun::writeMailLog(const MailingRow& row) {
    TSysMailLog log;
    log.Prepare();
    log.CO = gCO;
    log.Branch = gBranch;
    log.ModCode = modCode();
    log.Email = logAddress(row);
    log.Account = row.account;
    log.Status = 1;
    log.DTODate = sg_GetDate(0);
    log.DTOTime = sg_GetTime();
    log.DTOUser = gUserCode;
    log.DTOMacID = gMACAddress.isEmpty() ? gMacID : gMACAddress;
    QString result;
    log.GenerateSQL(result);
    if (result != QLatin1String("0")) {
        sg_ShowError(QStringLiteral("100012"), QStringLiteral("Error Generating SQL SysMailLog ") + kCR + result, kProgram,
                     QStringLiteral("WriteMailLog"));
        return false;
    }
    sent_.insert(row.account + QLatin1Char('|') + log.Email);
    sg_ClearSQL();
    sg_AddSQL(log.ReturnSQL(), QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}

void StatementMailingRun::RemoveFiles() {
    for (const QString& f : files_) QFile::remove(f);
    files_.clear();
    for (MailingRow& r : rows_) r.files.clear();
}
