#include "printing/SysDocPrintReaders.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintTables.h"

namespace {

const QString kUnit = QLatin1String(kUnitDocPrint);

QString q(const QString& v) { return sg_Quoted(v); }

// Opens the read; an SQL error shows `head`, a line break and the server's
// message, and the read answers false.
bool openOrShow(BrtQuery& query, const QString& sql, const char* errorNo, const QString& head, const char* routine,
                const QString& program = kUnit) {
    query.Close();
    query.SetSQL(sql);
    try {
        query.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        query.Close();
        sg_ShowError(QLatin1String(errorNo), head + kCR + e.message(), program, QLatin1String(routine));
        return false;
    }
}

QString onTable(const char* table) { return QStringLiteral("SQL Error on Table: ") + QLatin1String(table) + QStringLiteral(" :-"); }

QString text(const BrtQuery& query, const char* field) { return query.FieldByName(QLatin1String(field)).AsString(); }

// The line rows of a document with the item's data, its bin's picker and
// the picker's name; `lines` is the detail table and its alias T0.
QString lineSelect(const QString& itemColumns, const QString& lines, const QString& pickerJoin) {
    const QString sb = q(gStockBranch);
    return QStringLiteral("SELECT T0.*, T1.Descriptions, T1.Food, T1.Category1, T1.Category2, T1.Category3, T1.Category4, ") +
           itemColumns + QStringLiteral(" FROM ") + lines + QStringLiteral(" T0 WITH (NOLOCK) ") +
           QStringLiteral(" LEFT JOIN STKMaster T1 WITH (NOLOCK) ") + QStringLiteral(" ON T1.CO = T0.CO ") +
           QStringLiteral(" AND T1.Branch = ") + sb + QStringLiteral(" AND T1.StockCode = T0.StockCode ") +
           QStringLiteral(" AND T1.LinkCode = T0.LinkCode ") + QStringLiteral(" LEFT JOIN STKBinLoc T2 WITH (NOLOCK) ") +
           QStringLiteral(" ON T2.CO = T0.CO ") + QStringLiteral(" AND T2.Branch = ") + sb + QStringLiteral(" AND T2.WH = T0.WH ") +
           QStringLiteral(" AND T2.BinLoc = T1.BinLocation ") + pickerJoin + QStringLiteral(" ON T3.CO = T0.CO ") +
           QStringLiteral(" AND T3.CodeType = ") + q(QStringLiteral("BRCPIK")) + QStringLiteral(" AND T3.Code = T2.Picker");
}

QString documentKey(const char* branchColumn, const QString& branch, const QString& txTp, const QString& docNo) {
    return QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [") + QLatin1String(branchColumn) +
           QStringLiteral("] = ") + q(branch) + QStringLiteral(" AND [TxTp] = ") + q(txTp) + QStringLiteral(" AND [DocNo] = ") +
           q(docNo);
}

QString lineKey(const QString& branch, const QString& txTp, const QString& docNo) {
    return QStringLiteral(" WHERE T0.CO = ") + q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(branch) +
           QStringLiteral(" AND T0.TxTp = ") + q(txTp) + QStringLiteral(" AND T0.DocNo = ") + q(docNo);
}

void notFound(const SdpcCall& c, const char* routine) {
    sg_ShowError(QStringLiteral("900002"),
                 QStringLiteral("Document NOT FOUND : [") + c.in.txTp + QStringLiteral("] : ") + c.prtDocNo,
                 QLatin1String(kProgramPrintControl), QLatin1String(routine));
}

// One STKBalance sum of the item.
double stockSum(const char* column, const QString& stockCode, const QString& wh, const char* routine) {
    QString sql = QStringLiteral("SELECT SUM(%1) AS %1 FROM STKBalance WITH (NOLOCK) ").arg(QLatin1String(column)) +
                  QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gStockBranch) +
                  QStringLiteral(" AND [StockCode] = ") + q(stockCode);
    if (!wh.trimmed().isEmpty()) sql += QStringLiteral(" AND [WH] = ") + q(wh);
    BrtQuery& r = gData.vLoadQuery2;
    if (!openOrShow(r, sql, "200009", QStringLiteral("SQL Error Reading : STKBalance "), routine)) return 0;
    return r.Eof() ? 0 : r.Fields(0).AsFloat();
}

bool isSale(const QString& txTp) { return txTp == QLatin1String("POSCSH") || txTp == QLatin1String("POSASL"); }
bool isReturn(const QString& txTp) { return txTp == QLatin1String("POSCSR") || txTp == QLatin1String("POSART"); }

}  // namespace

bool sdpc_ReportOfDispatchOrPayment(const SdpcCall& c) {
    if (!c.formHasReport()) return false;
    for (const char* t : {"DEBDSP", "DEBPMT", "DEBPMC", "DEBPMX"})
        if (c.prtTxTp == QLatin1String(t)) return true;
    return false;
}

bool sdpc_Read_Document(SdpcCall& c) {
    BrtQuery& hdr = gData.vQuery1;
    if (!openOrShow(hdr,
                    QStringLiteral("SELECT * FROM DOCHeader WITH (NOLOCK) ") +
                        documentKey("SourceBranch", c.prtBranch, c.in.txTp, c.prtDocNo),
                    "999999", onTable("DOCHEADER"), "sdpc_Read_Document"))
        return false;
    if (hdr.Eof()) {
        gPendingLogText = QLatin1Char('[') + gCO + QStringLiteral("] ") + c.prtBranch;
        notFound(c, "sdpc_PrintControl");
        return false;
    }
    c.sourceBranch = c.prtBranch;
    c.prtBranch = text(hdr, "Branch");

    QString lines = lineSelect(QStringLiteral(" T1.KitFunction, T1.KitPrint, T1.QtyDecimal, T1.TileItem, T1.SugSell, ") +
                                   QStringLiteral(" T1.Binlocation, T1.SuppCode, T2.Picker, T3.Description AS PickerName "),
                               QStringLiteral("DOCDetails"), QStringLiteral(" LEFT JOIN SysCodeMaster T3 WITH (NOLOCK) ")) +
                    lineKey(c.prtBranch, c.in.txTp, c.prtDocNo);
    if (!c.lineOrder.trimmed().isEmpty()) lines += QStringLiteral(" ORDER BY ") + c.lineOrder;
    if (!openOrShow(gData.vQuery2, lines, "999999", onTable("DOCDETAILS"), "sdpc_Read_Document")) return false;

    return openOrShow(gData.vQuery3,
                      QStringLiteral("SELECT * FROM DOCPayments WITH (NOLOCK) ") +
                          documentKey("Branch", c.prtBranch, c.in.txTp, c.prtDocNo),
                      "999999", onTable("DOCPAYMENTS"), "sdpc_Read_Document");
}

bool sp_Read_OrderDocument(SdpcCall& c) {
    const QString program = QLatin1String(kProgramPrintControl);
    BrtQuery& hdr = gData.vQuery1;
    if (!openOrShow(hdr,
                    QStringLiteral("SELECT * FROM ORDHeader WITH (NOLOCK) ") + documentKey("Branch", gDebtorBranch, c.in.txTp, c.in.docNo),
                    "999999", onTable("ORDHEADER"), "sp_Read_OrderDocument", program))
        return false;
    if (hdr.Eof()) {
        notFound(c, "sp_Read_OrderDocument");
        return false;
    }
    c.account = text(hdr, "Account");
    // The order reader opens no payments: nothing of an earlier print stays.
    gData.vQuery3.Close();
    return openOrShow(gData.vQuery2,
                      lineSelect(QStringLiteral(" T1.Binlocation, T1.SuppCode, T2.Picker, T3.Description AS PickerName, ") +
                                     QStringLiteral("T1.TileItem, T1.SugSell "),
                                 QStringLiteral("OrdDetails"), QStringLiteral(" LEFT JOIN SysCodeMaster T3 ")) +
                          lineKey(gDebtorBranch, c.in.txTp, c.in.docNo),
                      "999999", onTable("ORDDETAILS"), "sp_Read_OrderDocument", program);
}

bool sdpc_Read_Voucher(SdpcCall& c) {
    BrtQuery& v = gData.vLoadQuery1;
    if (!openOrShow(v,
                    QStringLiteral("SELECT * FROM POSVouchers WITH (NOLOCK) ") + QStringLiteral(" WHERE [CO] = ") + q(gCO) +
                        QStringLiteral(" AND [VoucherBranch] = ") + q(c.prtBranch) + QStringLiteral(" AND [VoucherNo] = ") +
                        q(c.prtDocNo),
                    "999999", onTable("POSVouchers"), "sdpc_Read_Voucher"))
        return false;
    if (v.Eof()) return false;
    c.voucherType = text(v, "VoucherType");

    const QString image = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 148);
    gLetterheadImage = image.trimmed().isEmpty() ? QStringLiteral("IMAGESMALL") : image;
    bool logo = false;
    try {
        logo = sld_LoadSmallImage(gLetterheadImage);
    } catch (const std::exception&) {
        return false;  // shown by the look-up
    }
    try {
        PrtRow row(sdpc_VoucherTable());
        row.copyFrom(v).setPicture("ImageSmall", logo ? &gSharedStream : nullptr);
        row.insert(gData.vUpdSQL, c.tables.VOUCHERS);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), onTable("PRTVOUCHERS") + kCR + e.message(), kUnit,
                     QStringLiteral("sdpc_Read_Voucher"));
        return false;
    }
    return true;
}

bool sdpc_Get_DEBMaster(SdpcCall& c) {
    SdpcDebtor& d = c.debtor;
    d = SdpcDebtor();
    const QString account = QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gDebtorBranch) +
                            QStringLiteral(" AND [Account] = ") + q(c.account);
    BrtQuery& r = gData.vLoadQuery1;
    if (!openOrShow(r,
                    QStringLiteral("SELECT [Account], [Name], [TradeName], [EMail], [VATNumber], [Telephone], ") +
                        QStringLiteral(" [Telephone2], [Cellphone], [CORegNo], [SaleType], [TermFromValue], ") +
                        QStringLiteral(" [LicenseNo], [LicenseExpDate] ") + QStringLiteral(" FROM DEBMaster WITH (NOLOCK) ") + account,
                    "999999", onTable("DEBMaster"), "sdpc_Get_DEBMaster"))
        return true;
    if (r.Eof()) return true;
    d.tradeName = text(r, "TradeName");
    d.email = text(r, "EMail");
    d.vatNumber = text(r, "VATNumber");
    d.coRegNo = text(r, "CORegNo");
    d.saleType = text(r, "SaleType");
    d.termValue = r.FieldByName(QStringLiteral("TermFromValue")).AsInteger();
    d.licenseNo = text(r, "LicenseNo");
    d.licenseExpDate = text(r, "LicenseExpDate");
    for (const char* phone : {"CellPhone", "Telephone", "Telephone2"}) {
        d.telephone = text(r, phone);
        if (!d.telephone.trimmed().isEmpty()) break;
    }

    if (!openOrShow(r,
                    QStringLiteral("SELECT [EMail] FROM DEBContacts WITH (NOLOCK) ") + account + QStringLiteral(" AND [Email] > ") +
                        q(QString()) + QStringLiteral(" AND [MailInv] = ") + q(QStringLiteral("Y")),
                    "999999", QStringLiteral("SQL Error Reading : DEBContacts "), "sdpc_Get_DEBMaster"))
        return true;
    for (; !r.Eof(); r.Next()) {
        const QString mail = text(r, "EMail");
        if (d.email.trimmed().isEmpty()) d.email = mail;
        else if (!d.email.contains(mail)) d.email += QLatin1Char(';') + mail;
    }
    return true;
}

void sdpc_Verify_SerialItem(const QString& stockCode, const QString& linkCode, QString& serialTrack) {
    BrtQuery& r = gData.vQuery11;
    if (!openOrShow(r,
                    QStringLiteral("SELECT [SerialTrack] FROM STKMaster WITH (NOLOCK)") + QStringLiteral(" WHERE [CO] = ") + q(gCO) +
                        QStringLiteral(" AND [Branch] = ") + q(gStockBranch) + QStringLiteral(" AND [StockCode] = ") + q(stockCode) +
                        QStringLiteral(" AND [LinkCode] = ") + q(linkCode),
                    "999999", QStringLiteral("SQL Error on Table: STKSerialMst"), "sdpc_Verify_SerialItem"))
        return;
    serialTrack = r.Eof() ? QString() : text(r, "SerialTrack");
}

void sdpc_Read_Serials(const SdpcCall& c, const QString& stockCode, const QString& linkCode) {
    openOrShow(gData.vQuery11,
               QStringLiteral("SELECT [SerialNo] FROM STKSerialMst  WITH (NOLOCK)") + QStringLiteral(" WHERE [CO] = ") + q(gCO) +
                   QStringLiteral(" AND [Branch] = ") + q(gBranch) + QStringLiteral(" AND [StockCode] = ") + q(stockCode) +
                   QStringLiteral(" AND [LinkCode] = ") + q(linkCode) + QStringLiteral(" AND [DebAccount] = ") + q(c.reportAccount) +
                   QStringLiteral(" AND [DebDocNo] = ") + q(c.prtDocNo) + QStringLiteral(" AND [DocTxTp] = ") + q(c.in.txTp),
               "999999", QStringLiteral("SQL Error on Table: STKSerialMst"), "sdpc_Read_Serials");
}

double sp_GetOnhandStock(const QString& stockCode, const QString& wh) {
    return stockSum("Onhand", stockCode, wh, "sp_GetOnhandStock");
}

double sdpc_GetSalesOrder(const QString& stockCode, const QString& wh) {
    return stockSum("SalesOrder", stockCode, wh, "sdpc_GetSalesOrder");
}

bool sdpc_WriteKITLines(const SdpcCall& c, const QString& docNo, const QString& stockCode, double quantity) {
    Q_UNUSED(docNo);
    Q_UNUSED(quantity);
    if (sdpc_ReportOfDispatchOrPayment(c)) return false;
    BrtQuery& k = gData.vQuery5;
    if (!openOrShow(k,
                    QStringLiteral("SELECT T0.*, T1.Description1 ") + QStringLiteral(" FROM STKKITMaster T0 WITH (NOLOCK) ") +
                        QStringLiteral(" INNER JOIN STKMaster T1 WITH (NOLOCK) ") + QStringLiteral(" ON T1.[CO] = T0.[CO] ") +
                        QStringLiteral(" AND T1.[Branch] = T0.[Branch] ") + QStringLiteral(" AND T1.[StockCode] = T0.[KITStockCode] ") +
                        QStringLiteral(" WHERE T0.[CO] = ") + q(gCO) + QStringLiteral(" AND T0.[Branch] = ") + q(gStockBranch) +
                        QStringLiteral(" AND T0.[StockCode] = ") + q(stockCode),
                    "999999", onTable("STKKITMaster"), "sdpc_WriteKITLines"))
        return false;
    return !k.Eof();
}

bool sp_ReadSerials(const SdpcCall& c) {
    const QString txTp = c.in.txTp.trimmed();
    QString sql = QStringLiteral("SELECT T0.DebDocNo, T0.DEBDocLineNo, T0.StockCode, T0.LinkCode, T0.SerialNo, ") +
                  QStringLiteral("T0.DebDocDate, T1.Description1, T1.Description2, T0.DebAccount, T0.DebName, ") +
                  QStringLiteral("T0.RetnDate, T0.RetnAccount, T0.RetnDocNo") + QStringLiteral(" FROM STKSerialMst T0 WITH (NOLOCK)") +
                  QStringLiteral(" LEFT OUTER JOIN STKMaster T1 WITH (NOLOCK)") + QStringLiteral(" ON T1.CO = T0.CO") +
                  QStringLiteral(" AND T1.Branch = T0.Branch") + QStringLiteral(" AND T1.StockCode = T0.StockCode") +
                  QStringLiteral(" AND T1.LinkCode = T0.LinkCode") + QStringLiteral(" WHERE T0.CO = ") + q(gCO) +
                  QStringLiteral(" AND T0.Branch = ") + q(c.sourceBranch);
    if (isSale(txTp))
        sql += QStringLiteral(" AND T0.DebDocNo = ") + q(c.in.docNo) + QStringLiteral(" AND T0.DebAccount = ") + q(c.account) +
               QStringLiteral(" AND T0.DocTxTp = ") + q(txTp);
    else if (isReturn(txTp))
        sql += QStringLiteral(" AND T0.RetnDocNo = ") + q(c.in.docNo) + QStringLiteral(" AND T0.RetnAccount = ") + q(c.account) +
               QStringLiteral(" AND T0.RetnTxTp = ") + q(txTp);
    BrtQuery& s = gData.vQrySerials;
    if (!openOrShow(s, sql, "SVR-34", QStringLiteral("SQL Error on Table: STKSerialMst"), "sp_ReadSerials")) return false;
    return !s.Eof();
}

bool sdpc_WriteSerialSheet(const SdpcCall& c) {
    BrtQuery& s = gData.vQrySerials;
    const bool sale = !isReturn(c.in.txTp.trimmed());
    try {
        for (s.First(); !s.Eof(); s.Next()) {
            const QString link = text(s, "LinkCode");
            PrtRow row(sdpc_SerialSheetTable());
            row.set("DocNo", text(s, sale ? "DebDocNo" : "RetnDocNo"))
                .set("LineNo", s.FieldByName(QStringLiteral("DEBDocLineNo")).AsInteger())
                .set("StockCode", text(s, "StockCode"))
                .set("LinkCode", link)
                .set("PrintCode", link.trimmed().isEmpty() ? text(s, "StockCode") : link)
                .set("Description1", text(s, "Description1"))
                .set("Description2", text(s, "Description2"))
                .set("SerialNo", text(s, "SerialNo"))
                .set("TranDate", text(s, sale ? "DebDocDate" : "RetnDate"))
                .set("Account", text(s, sale ? "DebAccount" : "RetnAccount"))
                .set("Name", text(s, "DebName"));
            row.insert(gData.vUpdSQL, c.tables.SER);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), onTable("PRTINVSER") + kCR + e.message(), kUnit, QStringLiteral("sdpc_WriteSerialSheet"));
        return false;
    }
    return true;
}
