/*
 * Keeps the program's database connections in four global modules, each owning one or two
 * connections and the named queries bound to them. The connect methods take the same path: close
 * the old connection, build parameters through paramsFor, then open through connectOrRaise, which
 * turns a driver failure into one error text with the password masked. Constructors register their
 * queries by name, so sg_CreateDataModules can reset them in a loop. The secondary database is
 * reached through a row that vpn_ConnectToVPNDB reads from the common one, so the common
 * connection must be open first.
 */
#include "core/DataModules.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysConfig.h"
#include "core/SysFuncText.h"
#include "core/db/ConnectorChoice.h"

#include <stdexcept>

using brt::db::DbError;

TcData cData;
TgData gData;
TtData tData;
TnData nData;

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

// The order here is database, user, password, while the ConnectDB_ methods take password, user,
// database. All are QStrings, so the compiler would not catch a swap.
brt::db::ConnectParams paramsFor(const QString& connector, const QString& host, const QString& database,
                                 const QString& user, const QString& password) {
    brt::db::ConnectParams p =
        brt::db::paramsFromConnector(connector, host, database, user, password, sg_DefaultDataFolder());
    p.connectTimeoutSeconds = gConnectTimeout;
    return p;
}

// A server message can echo what it was given; a password is never shown.
QString withoutSecret(QString message, const QString& secret) {
    // QString::replace with an empty search text inserts the mask around every character, so a
    // connection without a password must skip it.
    if (!secret.isEmpty()) message.replace(secret, QLatin1String(kMaskedPassword));
    return message;
}

// Opens the connection; a failure is raised with the unit's text.
void connectOrRaise(BrtConnection& c, const brt::db::ConnectParams& p, const QString& failureFormat,
                    const QString& unit, const QString& database) {
    try {
        c.Open(p);
    } catch (const DbError& e) {
        // The connection is closed before the error leaves, so a failed Open does not leave it
        // half set up for the next attempt.
        c.Close();
        // The three-argument form of arg fills all places in one pass, so a "%1" inside the
        // database name or server message is not taken for a place marker. Whatever kind the
        // driver reported, callers receive Kind::Connect.
        throw DbError(DbError::Kind::Connect,
                      failureFormat.arg(unit, database, withoutSecret(e.message(), p.password)));
    }
}

// Place %1 is the unit name, which lets the secondary connection share this text with the common
// one; the remote connection shares the next text with the company one in the same way.
const QString kCommonConnectFailure = QStringLiteral("%1.CommonConnect - Failed to connect to database [%2]. Reason: %3");
const QString kBrantelConnectFailure = QStringLiteral("%1.BrantelConnect - Failed to connect to database [%2]. Reason: %3");
const QString kTillConnectFailure = QStringLiteral("%1.ConnectDB_TIL - Failed to connect to database [%2].") + kLineBreak +
                                    QStringLiteral(": %3");
}  // namespace

// No separator is added, so gRootDir has to bring its own: "C:/App/" gives "C:/App/Data".
QString sg_DefaultDataFolder() { return gRootDir + QLatin1String("Data"); }

// ---- TDataModule ----

void TDataModule::add(BrtQuery& q) {
    // The hash keeps the address of a member of the module, so a module must not be copied or
    // moved once its constructor has run. Keys are upper case; names_ keeps the declared spelling
    // and order.
    byName_.insert(q.Name().toUpper(), &q);
    names_ << q.Name();
}

// Trimmed and upper-cased like the keys, so " vcquery1 " finds vcQuery1.
BrtQuery* TDataModule::FindQuery(const QString& name) const { return byName_.value(name.trimmed().toUpper(), nullptr); }

BrtQuery& TDataModule::Query(const QString& name) const {
    BrtQuery* q = FindQuery(name);
    if (!q) throw std::out_of_range(QStringLiteral("No query named %1").arg(name).toStdString());
    return *q;
}

QStringList TDataModule::QueryNames() const { return names_; }

// Applied to the name lists in the header, which also declare the members; a query added to a list
// is therefore declared and registered together.
#define BRT_ADD_QUERY(n) add(n);

// ---- TcData ----

TcData::TcData() { BRT_CDATA_QUERIES(BRT_ADD_QUERY) }

bool TcData::ConnectDB_Common() {
    BrantelCommon.Close();
    const auto p = paramsFor(gCommonConnector, gCommonHost, gCommonDBName, gCommonUser, gCommonPswd);
    // Set before the attempt, so the display text names the intended database even when the
    // connect throws. The password is not passed in.
    gCommonConnectString = sg_BuildDisplayConnectString(gCommonHost, gCommonDBName, gCommonUser);
    connectOrRaise(BrantelCommon, p, kCommonConnectFailure, QLatin1String(kUnitCommon), gCommonDBName);
    return BrantelCommon.Connected();
}

void TcData::CloseDB_Common() { BrantelCommon.Close(); }

void TcData::Close_Query_Common() { BrantelCommon.CloseQueries(); }

// ---- TgData ----

TgData::TgData() {
    BRT_GDATA_QUERIES(BRT_ADD_QUERY)
    BRT_GDATA_REMOTE_QUERIES(BRT_ADD_QUERY)
}

bool TgData::ConnectDB_BRT(const QString& xDBConnector, const QString& xHost, const QString&, const QString& xPswd,
                           const QString& xUser, const QString& xDBase) {
    Brantel.Close();
    const auto p = paramsFor(xDBConnector, xHost, xDBase, xUser, xPswd);
    gCompanyConnectString = sg_BuildDisplayConnectString(xHost, xDBase, xUser);
    connectOrRaise(Brantel, p, kBrantelConnectFailure, QLatin1String(kUnitCompany), xDBase);
    return Brantel.Connected();
}

// Unlike ConnectDB_BRT this leaves gCompanyConnectString alone, so the display text goes on naming
// the company database.
bool TgData::ConnectDB_Remote(const QString& xDBConnector, const QString& xHost, const QString&, const QString& xPswd,
                              const QString& xUser, const QString& xDBase) {
    RemoteDB.Close();
    const auto p = paramsFor(xDBConnector, xHost, xDBase, xUser, xPswd);
    connectOrRaise(RemoteDB, p, kBrantelConnectFailure, QLatin1String(kUnitCompany), xDBase);
    return RemoteDB.Connected();
}

void TgData::CloseDB_BRT() { Brantel.Close(); }
void TgData::Disconnect_BRT() { Brantel.Close(); }
void TgData::CloseDB_Remote() { RemoteDB.Close(); }

void TgData::Close_Query_BRT() {
// The macro turns each list name into text and tests its prefix at run time: vQuery1 is closed,
// cds01 stays open. The remote queries are in another list and are not touched.
#define BRT_CLOSE_UNLESS_CDS(n) \
    if (!QStringLiteral(#n).startsWith(QLatin1String("cds"))) n.Close();
    BRT_GDATA_QUERIES(BRT_CLOSE_UNLESS_CDS)
#undef BRT_CLOSE_UNLESS_CDS
}

void TgData::Close_Query_Remote() { RemoteDB.CloseQueries(); }

// The number belongs to the session on Brantel, so it has to be read again after a reconnect. On
// failure the error is shown and thrown on, and spid keeps its old value.
void TgData::BRT_GetSPID(QString& spid) {
    BrtQuery q(QStringLiteral("qrySPID"), &Brantel);
    q.SetSQL(QStringLiteral("SELECT @@SPID AS SPID"));
    try {
        q.Open();
    } catch (const DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SPID :-") + kLineBreak + e.message(),
                     QLatin1String(kUnitCompany), QStringLiteral("BRT_GetSPID"));
        throw;
    }
    spid = q.FieldByName(QStringLiteral("SPID")).AsString();
}

// ---- TtData ----

TtData::TtData() { BRT_TDATA_QUERIES(BRT_ADD_QUERY) }

bool TtData::ConnectDB_TIL() {
    BrantelTILL.Close();
    const auto p = paramsFor(gLocalConnector, gLocalHost, gLocalDBName, gLocalUser, gLocalPswd);
    gTillConnectString = sg_BuildDisplayConnectString(gLocalHost, gLocalDBName, gLocalUser);
    connectOrRaise(BrantelTILL, p, kTillConnectFailure, QLatin1String(kUnitTill), gLocalDBName);
    return BrantelTILL.Connected();
}

void TtData::CloseDB_TIL() {
    if (BrantelTILL.Connected()) BrantelTILL.Close();
}

void TtData::Disconnect_TIL() { BrantelTILL.Close(); }

void TtData::Close_Query_TIL() { BrantelTILL.CloseQueries(); }

// ---- TnData ----

TnData::TnData() { BRT_NDATA_QUERIES(BRT_ADD_QUERY) }

// Fails in two ways: a driver error is thrown as DbError without a dialog, while an Open that
// returns without a connection shows error 999992 and gives false. Callers have to handle both.
bool TnData::ConnectDB_VPN(const QString& xDBConnector, const QString& xHost, const QString&, const QString& xPswd,
                           const QString& xUser, const QString& xDBase) {
    BrantelVPN.Close();
    const auto p = paramsFor(xDBConnector, xHost, xDBase, xUser, xPswd);
    connectOrRaise(BrantelVPN, p, kCommonConnectFailure, QLatin1String(kUnitVPN), xDBase);
    if (!BrantelVPN.Connected()) {
        sg_ShowError(QStringLiteral("999992"), QStringLiteral("BrantelVPN Connection Failed"), QLatin1String(kUnitVPN),
                     QStringLiteral("ConnectDB_VPN"));
        return false;
    }
    return true;
}

void TnData::CloseDB_VPN() { BrantelVPN.Close(); }

void TnData::Close_Query_VPN() { BrantelVPN.CloseQueries(); }

#undef BRT_ADD_QUERY

// ---- start-up and the secondary database ----

void sg_CreateDataModules() {
    for (BrtConnection* c : {&cData.BrantelCommon, &gData.Brantel, &gData.RemoteDB, &tData.BrantelTILL, &nData.BrantelVPN})
        c->Close();
    // The list type is spelled out because the four pointers have different types and the compiler
    // could not deduce a common one.
    for (TDataModule* m : std::initializer_list<TDataModule*>{&cData, &gData, &tData, &nData})
        for (const auto& n : m->QueryNames()) {
            // SQL text and parameters are held apart from the result set, so closing alone would
            // leave the last statement in place.
            BrtQuery& q = m->Query(n);
            q.Close();
            q.ClearSQL();
            q.ClearParams();
        }
}

// Borrows the shared vcQuery1, so a caller must not be in the middle of reading that query.
bool vpn_ConnectToVPNDB() {
    BrtQuery& q = cData.vcQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT * FROM vcSubDatabases ") + QStringLiteral(" WHERE MainRecID = ") +
             sg_Quoted(QString::number(gCompanyRecID)) + QStringLiteral(" AND ModCode = ") + sg_Quoted(QStringLiteral("VPN")));
    try {
        q.Open();
    } catch (const DbError& e) {
        sg_ShowError(QStringLiteral("VPN-001"), QStringLiteral("SQL Error on Table: vcSubDatabases") + kLineBreak + e.message(),
                     QStringLiteral("SysVPN"), QStringLiteral("vpn_ConnectToVPNDB"));
        return false;
    }
    // A company without a VPN row is no error, so true does not prove that BrantelVPN is
    // connected.
    if (q.Eof()) return true;
    const QString connector = q.FieldByName(QStringLiteral("DBConnector")).AsString();
    const QString host = q.FieldByName(QStringLiteral("DBHost")).AsString();
    const QString database = q.FieldByName(QStringLiteral("DBDBase")).AsString();
    const QString user = q.FieldByName(QStringLiteral("DBUser")).AsString();
    const QString pswd = q.FieldByName(QStringLiteral("DBPswd")).AsString();
    // The settings are already copied into strings, so the shared query can be released before the
    // connect.
    q.Close();
    bool ok = false;
    try {
        ok = nData.ConnectDB_VPN(connector, host, QStringLiteral("N"), pswd, user, database);
    } catch (const DbError& e) {
        // The reason goes into the dialog's log line rather than out of a
        // report form's show event.
        gPendingLogText = e.message();
        ok = false;
    }
    // Reached by a thrown error and by a plain false. sg_ShowError moves gPendingLogText into the
    // dialog's log line and empties it. The text names driver, host and database but leaves out
    // user and password.
    if (!ok) {
        sg_ShowError(QStringLiteral("VPN-002"),
                     QStringLiteral("Error Connecting to VPN Database") + kLineBreak + QStringLiteral("Driver: ") + connector +
                         kLineBreak + QStringLiteral("Host: ") + host + kLineBreak + QStringLiteral("Database: ") + database,
                     QStringLiteral("SysVPN"), QStringLiteral("vpn_ConnectToVPNDB"));
        return false;
    }
    return true;
}

bool vpn_CloseVPNDB() {
    nData.CloseDB_VPN();
    return true;
}
