// The pass-through dialect: the program's SQL Server text reaches the
// server's session exactly as written.
#include "core/db/PassThroughConnection.h"

#include <gtest/gtest.h>

using namespace brt::db;

namespace {

// A server session that records what it is sent.
struct Recorder {
    QStringList sent;  // "run: ..." / "batch: ..." / "begin" / ...
    bool open = false;
};

class RecordingSession final : public NativeSession {
public:
    explicit RecordingSession(Recorder& r) : r_(r) {}
    void open(const ConnectParams&) override { r_.open = true; }
    void close() override { r_.open = false; }
    bool isOpen() const override { return r_.open; }
    ResultSet run(const QString& sql, const Params& params) override {
        r_.sent << "run: " + sql + (params.isEmpty() ? QString() : " " + QStringList(params.keys()).join(','));
        ResultSet rs({ColumnDef{"SPID", ColumnType::Integer, 0}});
        rs.addRow({QVariant(61)});
        return rs;
    }
    ResultSet runBatch(const QString& sql, const Params& params) override {
        r_.sent << "batch: " + sql + (params.isEmpty() ? QString() : " " + QStringList(params.keys()).join(','));
        return {};
    }
    long long changes() override { return 0; }
    void begin() override { r_.sent << "begin"; }
    void commit() override { r_.sent << "commit"; }
    void rollback() override { r_.sent << "rollback"; }

private:
    Recorder& r_;
};

class NamedCatalogue final : public Catalogue {
public:
    bool tableExists(const QString& t) override { return t == "Asked"; }
    std::vector<ColumnInfo> columns(const QString&) override { return {}; }
    bool indexExists(const QString&, const QString&) override { return false; }
    bool constraintExists(const QString&, const QString&) override { return false; }
    bool procedureExists(const QString&) override { return false; }
};

TEST(PassThrough, SendsTheTextAsWritten) {
    Recorder rec;
    Connection* seenBy = nullptr;
    auto conn = makePassThroughConnection(ConnectParams{}, std::make_unique<RecordingSession>(rec), [&](Connection& c) {
        seenBy = &c;
        return std::make_unique<NamedCatalogue>();
    });
    EXPECT_EQ(seenBy, conn.get()) << "the catalogue asks through its own connection";
    EXPECT_THROW(conn->execute("SELECT 1"), DbError) << "a closed connection sent a statement";
    conn->open();
    const QString batch = "SELECT TOP 5 * FROM [dbo].[STKMaster] WITH (NOLOCK) ;\r\nUPDATE x SET a = ISNULL(a, 0) ;\r\n";
    conn->execute(batch, {{"co", "01"}});
    conn->query("SELECT @@SPID");
    conn->beginTransaction();
    EXPECT_TRUE(conn->inTransaction());
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(conn->sessionId(), "61");
    EXPECT_EQ(conn->sessionId(), "61");
    EXPECT_TRUE(conn->catalogue().tableExists("Asked"));
    const QStringList want = {"batch: " + batch + " co", "run: SELECT @@SPID", "begin", "rollback", "run: SELECT @@SPID AS SPID"};
    EXPECT_EQ(rec.sent.join("\n").toStdString(), want.join("\n").toStdString())
        << "the server must get the program's text unchanged, and the session number is asked once";
    conn->close();
    EXPECT_FALSE(rec.open);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
