/*
 * Collects SQL statements in two session-wide batches and runs a batch as one text on the company,
 * common, till or VPN connection. A caller adds lines, marks the batch when it carries a password,
 * and calls an executor, which takes lines and mark together and so empties the batch before
 * running it. The work runs in a transaction, except in the NoTrans variant. On failure the text
 * goes to an error file with password values masked, and the same values are masked in the
 * server's message. A small tokenizer finds those values by their column names.
 */
#include "core/SqlBatch.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using brt::db::DbError;

namespace {

// The password note of one batch. Marked with no secrets listed means the values are not known; a
// failed batch then has all its literals masked in the file.
struct BatchMark {
    bool marked = false;
    QStringList secrets;
};
BatchMark gMark1, gMark2;

// Any number but 1 means the second batch, as in sg_SQLBatch. The two must agree, or a mark would
// go with the wrong lines.
BatchMark& markOf(int memoNo) { return memoNo == 1 ? gMark1 : gMark2; }

// Mode "NEW", in any case, empties the lines before adding; any other mode appends. The batch's
// password mark is not touched.
bool addLine(QStringList& batch, const QString& line, const QString& mode) {
    if (mode.toUpper() == QLatin1String("NEW")) batch.clear();
    batch << line + QLatin1String(" ;");
    return true;
}

}  // namespace

// Splits at line breaks, not at semicolons, and only outside quotes and brackets: a line break
// within 'x' or [x] stays in its statement. "A ;", a blank line and "B ;" give the two entries A
// and B.
QStringList sg_StatementLines(const QString& text) {
    QStringList out;
    QString current;
    QChar closing;  // the character that ends the quoted part we are in
    const auto flush = [&] {
        // Each pass of the loop below drops one semicolon and the blanks before it, so "X ; ;"
        // ends as X.
        QString s = current.trimmed();
        while (s.endsWith(QLatin1Char(';'))) s = s.chopped(1).trimmed();
        if (!s.isEmpty()) out << s;
        current.clear();
    };
    for (const QChar c : text) {
        if (!closing.isNull()) {
            // A doubled quote reads as closing and opening again.
            if (c == closing) closing = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            closing = c;
        } else if (c == QLatin1Char('[')) {
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char('\n')) {
            flush();
            continue;
        }
        current += c;
    }
    // The last statement may have no line break after it, so it is handed over here.
    flush();
    return out;
}

namespace {

// ---- finding password values in a batch ----

enum class TokKind { Word, Literal, Op, Open, Close, Comma, Other };
// start and len cover the literal as it stands in the SQL, with its quotes and N prefix, so it can
// be replaced in place. N'O''B' has a len of 7 and the text O'B.
struct Tok {
    TokKind kind;
    int start;
    int len;
    QString text;  // identifiers unbracketed; literals unescaped
};

// Cuts SQL into tokens without ever rejecting it: an unclosed comment, string or bracket simply
// runs to the end. Blanks and comments give no token, so a comment between a column and its value
// does not separate the two for secretLiterals.
std::vector<Tok> tokenize(const QString& s) {
    std::vector<Tok> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        // Comments are skipped before quotes are looked at, since an apostrophe in a comment would
        // otherwise open a literal.
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        // Must come before the name branch: there the N of N'x' would become a word of its own,
        // and the literal would no longer follow its operator directly.
        const bool nPrefix = (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && s[i + 1] == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || nPrefix) {
            const int start = i;
            i += nPrefix ? 2 : 1;
            QString v;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled apostrophe is one character of the value and does not end the
                    // literal.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) { v += QLatin1Char('\''); i += 2; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            out.push_back({TokKind::Literal, start, i - start, v});
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"') || c.isLetter() || c == QLatin1Char('_') ||
            c == QLatin1Char('@') || c == QLatin1Char('#')) {
            // A possibly dotted name: its last part is what counts.
            const int start = i;
            // dbo.[User].UserPswd becomes a single word with the text UserPswd, so a qualified
            // column looks the same to the later tests as a bare one.
            QString last;
            for (;;) {
                if (i < n && s[i] == QLatin1Char('[')) {
                    const int end = s.indexOf(QLatin1Char(']'), i + 1);
                    last = s.mid(i + 1, (end < 0 ? n : end) - i - 1);
                    i = end < 0 ? n : end + 1;
                } else if (i < n && s[i] == QLatin1Char('"')) {
                    const int end = s.indexOf(QLatin1Char('"'), i + 1);
                    last = s.mid(i + 1, (end < 0 ? n : end) - i - 1);
                    i = end < 0 ? n : end + 1;
                } else {
                    const int b = i;
                    while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('@') ||
                                     s[i] == QLatin1Char('#') || s[i] == QLatin1Char('$')))
                        ++i;
                    last = s.mid(b, i - b);
                }
                if (i < n && s[i] == QLatin1Char('.') && i + 1 < n &&
                    (s[i + 1] == QLatin1Char('[') || s[i + 1] == QLatin1Char('"') || s[i + 1].isLetter() ||
                     s[i + 1] == QLatin1Char('_'))) {
                    ++i;
                    continue;
                }
                break;
            }
            if (i == start) ++i;
            out.push_back({TokKind::Word, start, i - start, last});
            continue;
        }
        // A run such as <> or >= is one token, which keeps column, operator and value at three
        // neighbouring positions.
        if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
            const int start = i;
            while (i < n && (s[i] == QLatin1Char('=') || s[i] == QLatin1Char('<') || s[i] == QLatin1Char('>') ||
                             s[i] == QLatin1Char('!')))
                ++i;
            out.push_back({TokKind::Op, start, i - start, s.mid(start, i - start)});
            continue;
        }
        // Whatever is left, digits included, becomes a token of one character.
        TokKind k = TokKind::Other;
        if (c == QLatin1Char('(')) k = TokKind::Open;
        else if (c == QLatin1Char(')')) k = TokKind::Close;
        else if (c == QLatin1Char(',')) k = TokKind::Comma;
        out.push_back({k, i, 1, QString(c)});
        ++i;
    }
    return out;
}

// PSWD anywhere in the name is enough, in any case, so UserPswd matches and so does UserPswdDate.
bool isSecretColumn(const Tok& t) {
    return t.kind == TokKind::Word && t.text.contains(QLatin1String("PSWD"), Qt::CaseInsensitive);
}

bool isComparison(const Tok& t) {
    return t.kind == TokKind::Op || (t.kind == TokKind::Word && t.text.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0);
}

bool isWord(const Tok& t, const char* w) { return t.kind == TokKind::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }

// Marks the literals of `toks` that hold a password value.
std::vector<bool> secretLiterals(const std::vector<Tok>& toks) {
    // One flag per token under the same index, so maskSecrets can walk both lists together.
    std::vector<bool> secret(toks.size(), false);
    const size_t n = toks.size();
    // Assignments and comparisons: column = 'x', 'x' = column.
    for (size_t i = 0; i + 2 < n; ++i) {
        if (!isComparison(toks[i + 1])) continue;
        // For UserPswd = 'x' the tokens are word, operator and literal, and the flag goes to the
        // third; the next line handles the reversed order.
        if (isSecretColumn(toks[i]) && toks[i + 2].kind == TokKind::Literal) secret[i + 2] = true;
        if (toks[i].kind == TokKind::Literal && isSecretColumn(toks[i + 2])) secret[i] = true;
    }
    // INSERT INTO t (columns) VALUES (values)[, (values)...]
    for (size_t i = 0; i < n; ++i) {
        if (!isWord(toks[i], "INSERT")) continue;
        size_t j = i + 1;
        while (j < n && toks[j].kind != TokKind::Open && !isWord(toks[j], "VALUES") && !isWord(toks[j], "SELECT")) ++j;
        if (j >= n || toks[j].kind != TokKind::Open) continue;
        // One flag per column position: (UserCode, UserPswd) gives false, true, and in VALUES
        // ('A', 'x') the second literal is then marked.
        std::vector<bool> colSecret;
        bool current = false;
        for (++j; j < n && toks[j].kind != TokKind::Close; ++j) {
            if (toks[j].kind == TokKind::Comma) { colSecret.push_back(current); current = false; }
            else if (isSecretColumn(toks[j])) current = true;
        }
        // The last column has no comma behind it, so its flag is added here.
        colSecret.push_back(current);
        ++j;
        if (j >= n || !isWord(toks[j], "VALUES")) continue;
        ++j;
        while (j < n && toks[j].kind == TokKind::Open) {
            size_t col = 0;
            // Only commas outside inner brackets move to the next column. In ('A', LEFT('xyz', 2),
            // 'B') the comma before the 2 is at depth 1, so 'xyz' belongs to column 1 and 'B' to
            // column 2.
            int depth = 0;
            size_t k = j + 1;
            for (; k < n; ++k) {
                const Tok& t = toks[k];
                if (t.kind == TokKind::Open) ++depth;
                else if (t.kind == TokKind::Close) { if (depth == 0) break; --depth; }
                else if (t.kind == TokKind::Comma && depth == 0) ++col;
                else if (t.kind == TokKind::Literal && col < colSecret.size() && colSecret[col]) secret[k] = true;
            }
            // k stands on the bracket that closes the row; a comma after it leads to another row
            // of the same INSERT.
            j = k + 1;
            if (j < n && toks[j].kind == TokKind::Comma) ++j;
            else break;
        }
    }
    return secret;
}

struct Masked {
    QString text;
    QStringList values;  // the values masked, to mask them in messages too
};

// Masks in two rounds: first the literals found by their column, or every literal when all is set,
// then each given secret wherever it occurs in the text, which also reaches a value inside a
// longer literal.
Masked maskSecrets(const QString& sql, const QStringList& secrets, bool all) {
    const auto toks = tokenize(sql);
    const auto secret = secretLiterals(toks);
    Masked m;
    m.text = sql;
    // From the end, so earlier positions stay valid.
    for (size_t i = toks.size(); i-- > 0;) {
        const Tok& t = toks[i];
        if (t.kind != TokKind::Literal || !(secret[i] || all)) continue;
        // Every literal of a marked batch is masked in the file; only the
        // longer ones in messages, which short codes would otherwise garble.
        if (!t.text.isEmpty() && (secret[i] || t.text.size() >= 4)) m.values << t.text;
        // Only text behind t.start has been replaced so far, so this character is still the
        // original one. The N prefix is put back to keep the literal's kind.
        const bool nPrefix = !m.text.isEmpty() && m.text[t.start] != QLatin1Char('\'');
        m.text.replace(t.start, t.len, (nPrefix ? QStringLiteral("N'") : QStringLiteral("'")) +
                                           QLatin1String(kMaskedPassword) + QLatin1Char('\''));
    }
    for (const auto& s : secrets) {
        if (s.isEmpty()) continue;
        // A secret O'B stands in a literal as O''B, so both spellings are searched, the doubled
        // one first.
        QString quotedForm = s;
        quotedForm.replace(QLatin1Char('\''), QLatin1String("''"));
        m.text.replace(quotedForm, QLatin1String(kMaskedPassword));
        m.text.replace(s, QLatin1String(kMaskedPassword));
        m.values << s;
    }
    return m;
}

// Works on plain text, because a message may repeat a value without its quotes. An empty value is
// passed over, as it would match everywhere.
QString maskMessage(QString message, const QStringList& values) {
    for (const auto& v : values)
        if (!v.isEmpty()) message.replace(v, QLatin1String(kMaskedPassword));
    return message;
}

// What an executor takes from a batch: its text and how to mask it.
struct TakenBatch {
    QString text;
    BatchMark mark;
};

// Copies lines and mark, then empties both. A batch that fails is therefore not sent again with
// the next one, and its mark does not pass to later statements.
TakenBatch takeBatch(int memoNo) {
    TakenBatch t{sg_SQLBatchText(memoNo), markOf(memoNo)};
    sg_SQLBatch(memoNo).clear();
    markOf(memoNo) = BatchMark{};
    return t;
}

// Writes the failed batch, passwords masked, replacing the previous one.
// Returns the masked values; `writeError` gets the reason when the file
// could not be written.
QStringList writeFailedBatch(const QString& path, const TakenBatch& batch, QString& writeError) {
    // All literals are masked only when the batch is marked and no value is known; otherwise the
    // password columns and the known values are.
    const Masked m = maskSecrets(batch.text, batch.mark.secrets, batch.mark.marked && batch.mark.secrets.isEmpty());
    // The result is not checked here: if the folder cannot be made, opening the file below fails
    // and gives the reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    QString text = m.text;
    // Going to plain line feeds first keeps an existing CR LF from turning into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        writeError = QStringLiteral("The failed batch could not be written to %1: %2").arg(path, f.errorString());
    // Returned even when the file could not be written, so the caller can mask the message either
    // way.
    return m.values;
}

QString joinReason(const QString& message, const QString& writeError) {
    return writeError.isEmpty() ? message : message + QLatin1Char('\r') + writeError;
}

}  // namespace

bool sg_AddSQL(const QString& line, const QString& mode) { return addLine(gSQLMemo1, line, mode); }
bool sg_AddSQL2(const QString& line, const QString& mode) { return addLine(gSQLMemo2, line, mode); }

void sg_ClearSQL() {
    gSQLMemo1.clear();
    gMark1 = BatchMark{};
}

void sg_ClearSQL2() {
    gSQLMemo2.clear();
    gMark2 = BatchMark{};
}

// Gives the session's own list, not a copy: what a caller changes through the reference changes
// the batch.
QStringList& sg_SQLBatch(int memoNo) { return memoNo == 1 ? gSQLMemo1 : gSQLMemo2; }

QString sg_SQLBatchText(int memoNo) {
    QString out;
    for (const auto& l : sg_SQLBatch(memoNo)) out += l + QLatin1String("\r\n");
    return out;
}

// The mark lasts until the batch is taken or cleared. An empty value still marks it, and a value
// given twice is kept once.
void sg_MarkSQLSecret(int memoNo, const QString& secretValue) {
    BatchMark& m = markOf(memoNo);
    m.marked = true;
    if (!secretValue.isEmpty() && !m.secrets.contains(secretValue)) m.secrets << secretValue;
}

bool sg_SQLBatchHasSecret(int memoNo) { return markOf(memoNo).marked; }

QString sg_MaskSQLSecrets(const QString& sql, const QStringList& secrets, bool maskAllLiterals) {
    return maskSecrets(sql, secrets, maskAllLiterals).text;
}

// Folder and file name are joined without a separator, here and in the three below, so gRootDir
// and gSQLDir must end in one.
QString sg_CompanySQLErrorFile() { return gRootDir + QLatin1String("SQL/SQLError-Brantel.TXT"); }
QString sg_CommonSQLErrorFile() { return gRootDir + QLatin1String("CMNSQLError.TXT"); }
QString sg_TillSQLErrorFile() { return gSQLDir + QLatin1String("SQLError-TILL.log"); }
QString sg_VPNSQLErrorFile() { return gRootDir + QLatin1String("Temp/VPNSQLError.SQL"); }

// ---- executors ----

namespace {
// Runs `work` in one transaction on `conn`; on a failure the batch
// (`failed()` gives it) is written to its file and `reason` gets the
// server's message (masked).
bool runWorkInTransaction(BrtConnection& conn, const std::function<void()>& work, const std::function<TakenBatch()>& failed,
                          const QString& file, QString& reason) {
    // Whatever fails, the start of the transaction included (a database
    // locked past the time-out), ends here: the batch is written to its
    // file and the caller gets false and the server's reason.
    QString message;
    try {
        conn.BeginTrans();
        work();
        conn.CommitTrans();
        return true;
    } catch (const DbError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    // Rolls back before the file is written, so the transaction does not stay open during the disk
    // work.
    conn.RollbackTrans();
    QString writeError;
    // failed() is called only on this path, so a caller's text for the error file is not built
    // when the work succeeds.
    const QStringList masked = writeFailedBatch(file, failed(), writeError);
    reason = joinReason(maskMessage(message, masked), writeError);
    return false;
}

// The query object is reused from call to call, so it is closed before it gets its new text.
void runText(BrtQuery& query, const QString& text) {
    query.Close();
    query.SetSQL(text);
    query.ExecSQL();
}

// Runs a taken batch in one transaction on `conn` through `query`.
// Returns the server's message on failure (masked), empty on success.
bool runInTransaction(BrtConnection& conn, BrtQuery& query, const TakenBatch& batch, const QString& file,
                      QString& reason) {
    return runWorkInTransaction(conn, [&] { runText(query, batch.text); }, [&] { return batch; }, file, reason);
}
}  // namespace

// Shows the failure to the user itself; the caller only gets false. An empty batch counts as
// success and touches neither the database nor the error file.
bool TgData::brt_ExecSQL(int xMemoNo) {
    gLastError.clear();
    if (sg_SQLBatch(xMemoNo).isEmpty()) return true;
    const TakenBatch batch = takeBatch(xMemoNo);
    QString reason;
    if (runInTransaction(Brantel, vUpdSQL, batch, sg_CompanySQLErrorFile(), reason)) return true;
    sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + reason);
    return false;
}

// Runs a given text and leaves both batches alone. The empty mark means that only values of
// password columns are masked, and the reason goes to the caller instead of a box.
bool TgData::brt_ExecText(const QString& text, QString& reason) {
    gLastError.clear();
    reason.clear();
    return runInTransaction(Brantel, vUpdSQL, TakenBatch{text, BatchMark{}}, sg_CompanySQLErrorFile(), reason);
}

// Lets a caller send its statements in pieces within one transaction: work gets the lines and a
// runner to call for each piece, and fileText gives the text for the error file if something
// fails. Memo number 0 means no batch, so work gets an empty list.
bool TgData::brt_ExecParts(int xMemoNo, const std::function<void(const QStringList&, const SqlRunner&)>& work,
                           const std::function<QString(const QStringList&)>& fileText, QString& reason) {
    gLastError.clear();
    reason.clear();
    QStringList lines;
    BatchMark mark;
    if (xMemoNo != 0) {
        // Swapping with empty objects takes lines and mark out of the session in one step, as
        // takeBatch does.
        lines.swap(sg_SQLBatch(xMemoNo));
        std::swap(mark, markOf(xMemoNo));
    }
    // A failing statement throws through this runner. work must let that exception pass, since the
    // rollback depends on it; if it were caught there, the rest would be committed.
    const SqlRunner run = [this](const QString& text) { runText(vUpdSQL, text); };
    return runWorkInTransaction(
        Brantel, [&] { work(lines, run); }, [&] { return TakenBatch{fileText(lines), mark}; }, sg_CompanySQLErrorFile(), reason);
}

// Begins no transaction and rolls none back, so statements that ran before the error are not
// undone here. Error file, masking and message box are as in brt_ExecSQL.
bool TgData::brt_ExecSQL_NoTrans(int xMemoNo) {
    gLastError.clear();
    if (sg_SQLBatch(xMemoNo).isEmpty()) return true;
    const TakenBatch batch = takeBatch(xMemoNo);
    QString message;
    try {
        vUpdSQL.Close();
        vUpdSQL.SetSQL(batch.text);
        vUpdSQL.ExecSQL();
        return true;
    } catch (const DbError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    QString writeError;
    const QStringList masked = writeFailedBatch(sg_CompanySQLErrorFile(), batch, writeError);
    sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + joinReason(maskMessage(message, masked), writeError));
    return false;
}

// Runs the first batch only. The caller learns success or failure and no reason, and gLastError is
// not set here.
bool TcData::cmn_ExecSQL() {
    // An empty batch has nothing to send.
    if (sg_SQLBatch(1).isEmpty()) return true;
    const TakenBatch batch = takeBatch(1);
    QString reason;
    return runInTransaction(BrantelCommon, vcUpdSQL, batch, sg_CommonSQLErrorFile(), reason);
}

// Reports through gLastError instead of a box: when false is returned, it holds either the missing
// connection or the masked reason.
bool TtData::til_ExecSQL(int xMemoNo) {
    gLastError.clear();
    if (sg_SQLBatch(xMemoNo).isEmpty()) return true;
    if (!BrantelTILL.Connected()) ConnectDB_TIL();  // a connect error reaches the caller; the batch stays
    if (!BrantelTILL.Connected()) {
        gLastError = QLatin1String(kUnitTill) + QLatin1String(".til_ExecSQL - Not connected to the TILL database.");
        return false;
    }
    const TakenBatch batch = takeBatch(xMemoNo);
    QString reason;
    if (runInTransaction(BrantelTILL, tUpdSQL, batch, sg_TillSQLErrorFile(), reason)) return true;
    gLastError = QLatin1String(kUnitTill) + QLatin1String(".til_ExecSQL - Error Executing SQL Command. Reason: ") + reason;
    return false;
}

// Draws on the first batch, as cmn_ExecSQL does, so lines gathered for one must be run or cleared
// before lines for the other are added.
bool TnData::vpn_ExecSQL() {
    if (sg_SQLBatch(1).isEmpty()) return true;
    const TakenBatch batch = takeBatch(1);
    QString reason;
    return runInTransaction(BrantelVPN, vpnUpdSQL, batch, sg_VPNSQLErrorFile(), reason);
}
