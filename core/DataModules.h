#pragma once
// The data modules: one global instance each, none connected on creation.
//   cData  BrantelCommon  common control database
//   gData  Brantel        company database;  RemoteDB  the cloud server's control database
//   tData  BrantelTILL    local till database
//   nData  BrantelVPN     the company's secondary database
// Each owns its named queries; the lists below are the names.
#include "core/BrtQuery.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Unit names that the connect and batch error texts quote.
inline constexpr const char* kUnitCommon = "DataUCMN";
inline constexpr const char* kUnitCompany = "DataUBRT";
inline constexpr const char* kUnitTill = "DataUTIL";
inline constexpr const char* kUnitVPN = "DataUVPN";

#define BRT_CDATA_QUERIES(X) \
    X(vcUpdSQL) X(vcLoadQuery1) X(vcQuery1) X(vcQuery2) X(vcQuery3) X(qryServices) X(vcImages) X(vcUpdTemplate)

// Company queries: the batch query, the work and load queries, the report
// data sets, the statements with binary parameters, the report families.
#define BRT_GDATA_QUERIES(X)                                                                                 \
    X(vUpdSQL) X(vLoadQuery1) X(vLoadQuery2) X(vQuery1) X(vQuery2) X(vQuery3) X(vQuery4) X(vQuery5)            \
    X(vQuery6) X(vQuery7) X(vQuery8) X(vQuery9) X(vQuery10) X(vQuery11) X(vQuery12) X(vQuery13) X(vQuery14)    \
    X(vQuery15) X(cds01) X(cds02) X(cds03) X(cds04) X(cds05) X(vUpdTemplate) X(qryImages) X(vQryTrig)          \
    X(vDebMstQuery) X(vDebBalQuery) X(vMstQuery1) X(vMstQuery2) X(vQrySerials) X(qryCO) X(qryBranch)          \
    X(qryPostGL) X(qryBulk) X(qryPreAudit) X(qryPostAudit) X(qryRebMst) X(qryRebDet) X(qryRebDept)            \
    X(qryRebProd) X(qryRebBrch) X(qryRebCategory) X(qryRebVariant) X(qryDealStructHdr) X(qryDealStructDet)    \
    X(qryDealFixedHdr) X(qryDealFixedDet) X(qryDealTallyHdr) X(qryDealTallyDet) X(qryDealTallyProd)          \
    X(qryDealProd) X(qryDealVariant) X(qryDealDept) X(qryDealCategory) X(qrySTKBalFix) X(qrySolstice)

#define BRT_GDATA_REMOTE_QUERIES(X)                                                                        \
    X(remQuery1) X(remQuery2) X(remQuery3) X(remQuery4) X(remQuery5) X(remQuery6) X(remQuery7) X(remQuery8) \
    X(remQuery9) X(remQuery10) X(remQuery11) X(remQuery12) X(remLoadQuery1) X(remQryTrig)                  \
    X(remQueryImages) X(remUpdSQL)

#define BRT_TDATA_QUERIES(X)                                                                              \
    X(tUpdSQL) X(tLoadQuery1) X(tLoadQuery2) X(tQuery1) X(tQuery2) X(tQuery3) X(tQuery4) X(tQuery5)       \
    X(tQuery6) X(tQuery7) X(tQuery8) X(tQuery9) X(tQuery10) X(tQuery11) X(tQuery12) X(cds01) X(cds02)     \
    X(cds03) X(cds04) X(cds05)

#define BRT_NDATA_QUERIES(X) \
    X(vpnUpdSQL) X(vpnLoadQuery1) X(vpnQuery1) X(vpnQuery2) X(vpnQuery3) X(vpnQuery4) X(vpnQuery5) X(vpnQuery6)

// Common to every module: its queries by name (case-insensitive).
class TDataModule {
public:
    virtual ~TDataModule() = default;
    // Null when the module has no such query.
    BrtQuery* FindQuery(const QString& name) const;
    // Throws std::out_of_range when the module has no such query.
    BrtQuery& Query(const QString& name) const;
    QStringList QueryNames() const;

protected:
    void add(BrtQuery& q);
    QHash<QString, BrtQuery*> byName_;
    QStringList names_;
};

#define BRT_QUERY_MEMBER(n) BrtQuery n{QStringLiteral(#n), &CONN_};

class TcData : public TDataModule {
public:
    TcData();
    BrtConnection BrantelCommon{QStringLiteral("BrantelCommon"), true};
#define CONN_ BrantelCommon
    BRT_CDATA_QUERIES(BRT_QUERY_MEMBER)
#undef CONN_

    // Connects with the [Common] settings; keeps the display copy in
    // gCommonConnectString. Throws DbError(Connect) with the unit's text.
    bool ConnectDB_Common();
    void CloseDB_Common();
    void Close_Query_Common();
    // Runs batch 1 in one transaction; false on failure, silently.
    bool cmn_ExecSQL();
};

class TgData : public TDataModule {
public:
    TgData();
    BrtConnection Brantel{QStringLiteral("Brantel"), false};
    BrtConnection RemoteDB{QStringLiteral("RemoteDB"), false};
#define CONN_ Brantel
    BRT_GDATA_QUERIES(BRT_QUERY_MEMBER)
#undef CONN_
#define CONN_ RemoteDB
    BRT_GDATA_REMOTE_QUERIES(BRT_QUERY_MEMBER)
#undef CONN_

    // The provider text and the cloud flag are accepted and change nothing.
    bool ConnectDB_BRT(const QString& xDBConnector, const QString& xHost, const QString& xAzure,
                       const QString& xPswd, const QString& xUser, const QString& xDBase);
    bool ConnectDB_Remote(const QString& xDBConnector, const QString& xHost, const QString& xAzure,
                          const QString& xPswd, const QString& xUser, const QString& xDBase);
    void CloseDB_BRT();
    void Disconnect_BRT();
    void CloseDB_Remote();
    // The work, load and report-family queries; the report data sets are
    // the viewer's to close.
    void Close_Query_BRT();
    void Close_Query_Remote();
    // "SELECT @@SPID AS SPID" in a query of its own.
    void BRT_GetSPID(QString& spid);

    bool brt_ExecSQL(int xMemoNo);
    bool brt_ExecSQL_NoTrans(int xMemoNo);
    // A command text run as brt_ExecSQL runs a batch, in one transaction,
    // the failure left to the caller to show: false with the server's
    // reason, the text written to the failed-batch file.
    bool brt_ExecText(const QString& text, QString& reason);
    // Batch xMemoNo (0: none) run in one transaction as brt_ExecText runs
    // a text, by a caller that sends it in parts of its own: `work` gets the
    // batch's lines and a runner of statement text (run as the batch's text
    // runs), and may bind rows between them. Whatever `work` throws rolls
    // the whole back; the failed-batch file then gets `fileText(lines)`,
    // masked as the batch's text is, and false comes back with the reason.
    using SqlRunner = std::function<void(const QString&)>;
    bool brt_ExecParts(int xMemoNo, const std::function<void(const QStringList&, const SqlRunner&)>& work,
                       const std::function<QString(const QStringList&)>& fileText, QString& reason);
};

class TtData : public TDataModule {
public:
    TtData();
    BrtConnection BrantelTILL{QStringLiteral("BrantelTILL"), true};
#define CONN_ BrantelTILL
    BRT_TDATA_QUERIES(BRT_QUERY_MEMBER)
#undef CONN_

    // Connects with the [Local] settings; keeps the display copy in
    // gTillConnectString.
    bool ConnectDB_TIL();
    void CloseDB_TIL();
    void Disconnect_TIL();
    void Close_Query_TIL();
    // Leaves the reason of a failure in gLastError; no dialog.
    bool til_ExecSQL(int xMemoNo);
};

class TnData : public TDataModule {
public:
    TnData();
    BrtConnection BrantelVPN{QStringLiteral("BrantelVPN"), false};
#define CONN_ BrantelVPN
    BRT_NDATA_QUERIES(BRT_QUERY_MEMBER)
#undef CONN_

    bool ConnectDB_VPN(const QString& xDBConnector, const QString& xHost, const QString& xOnAzure,
                       const QString& xPswd, const QString& xUser, const QString& xDBase);
    void CloseDB_VPN();
    void Close_Query_VPN();
    bool vpn_ExecSQL();
};

#undef BRT_QUERY_MEMBER

extern TcData cData;
extern TgData gData;
extern TtData tData;
extern TnData nData;

// Start-up (and between tests): every module closed and disconnected, its
// queries emptied, in the order common, company, till, secondary.
void sg_CreateDataModules();

// Opens and closes the secondary database of the current company.
bool vpn_ConnectToVPNDB();
bool vpn_CloseVPNDB();

// The data folder of the embedded engine when a connection names none:
// gRootDir + "Data".
QString sg_DefaultDataFolder();
