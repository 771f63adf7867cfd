/*
 * Splits a SQL Server script into a flat vector of tokens that hold positions into the source text
 * instead of copies. One forward pass in `tokenize` skips blanks and comments, then picks a branch
 * by the first character; words are looked up in a hash table of keywords built on first use.
 * Along the way it pairs parentheses by token index and sets `special` on tokens whose statement
 * can't be copied as it is. Unclosed strings, brackets, block comments and parentheses throw
 * `TranslateError`. `identName` and `stringValue` later cut the unescaped name or value out of the
 * source, so they need the same text that was tokenized.
 */
#include "core/sql/Tokenizer.h"

#include "core/sql/TranslateError.h"

#include <array>
#include <cstring>

namespace brt::sql {

namespace {

struct KwEntry {
    // Must be upper case and no longer than `kMaxKwLen`: the scanner looks up an upper-cased copy
    // of the word and skips the lookup for longer ones, so any other entry would never match.
    const char* text;
    Kw kw;
    bool special;  // a statement holding this word is never copied as it is
};

// clang-format off
const KwEntry kKeywords[] = {
    {"SELECT", Kw::Select, false}, {"INSERT", Kw::Insert, false}, {"UPDATE", Kw::Update, false},
    {"DELETE", Kw::Delete, false}, {"CREATE", Kw::Create, false}, {"DROP", Kw::Drop, false},
    {"ALTER", Kw::Alter, false}, {"TRUNCATE", Kw::Truncate, false}, {"MERGE", Kw::Merge, false},
    {"EXEC", Kw::Exec, false}, {"EXECUTE", Kw::Execute, false}, {"IF", Kw::If, false},
    {"ELSE", Kw::Else, false}, {"BEGIN", Kw::Begin, false}, {"END", Kw::End, false},
    {"CASE", Kw::Case, false}, {"SET", Kw::Set, false}, {"WITH", Kw::With, true},
    {"DECLARE", Kw::Declare, false}, {"WHILE", Kw::While, false}, {"PRINT", Kw::Print, false},
    {"RETURN", Kw::Return, false}, {"USE", Kw::Use, false}, {"COMMIT", Kw::Commit, false},
    {"ROLLBACK", Kw::Rollback, false}, {"SAVE", Kw::Save, false}, {"TRAN", Kw::Tran, false},
    {"TRANSACTION", Kw::Transaction, false}, {"TRY", Kw::Try, false}, {"CATCH", Kw::Catch, false},
    {"GOTO", Kw::Goto, false}, {"RAISERROR", Kw::Raiserror, false}, {"THROW", Kw::Throw, false},
    {"BREAK", Kw::Break, false}, {"CONTINUE", Kw::Continue, false}, {"WAITFOR", Kw::Waitfor, false},
    {"GO", Kw::Go, false}, {"OPEN", Kw::Open, false}, {"CLOSE", Kw::Close, false},
    {"FETCH", Kw::Fetch, true}, {"DEALLOCATE", Kw::Deallocate, false}, {"GRANT", Kw::Grant, false},
    {"REVOKE", Kw::Revoke, false}, {"DENY", Kw::Deny, false}, {"BULK", Kw::Bulk, false},
    {"BACKUP", Kw::Backup, false}, {"RESTORE", Kw::Restore, false}, {"DBCC", Kw::Dbcc, false},
    {"KILL", Kw::Kill, false}, {"RECONFIGURE", Kw::Reconfigure, false},
    {"FROM", Kw::From, false}, {"INTO", Kw::Into, false}, {"WHERE", Kw::Where, false},
    {"GROUP", Kw::Group, false}, {"HAVING", Kw::Having, false}, {"ORDER", Kw::Order, false},
    {"BY", Kw::By, false}, {"UNION", Kw::Union, false}, {"ALL", Kw::All, false},
    {"EXCEPT", Kw::Except, false}, {"INTERSECT", Kw::Intersect, false},
    {"DISTINCT", Kw::Distinct, false}, {"TOP", Kw::Top, true}, {"PERCENT", Kw::Percent, false},
    {"TIES", Kw::Ties, false}, {"OFFSET", Kw::Offset, true}, {"NEXT", Kw::Next, false},
    {"FIRST", Kw::First, false}, {"ROWS", Kw::Rows, false}, {"ROW", Kw::Row, false},
    {"ONLY", Kw::Only, false}, {"OPTION", Kw::Option, true}, {"FOR", Kw::For, true},
    {"AS", Kw::As, false}, {"ON", Kw::On, false}, {"JOIN", Kw::Join, false},
    {"INNER", Kw::Inner, false}, {"LEFT", Kw::Left, false}, {"RIGHT", Kw::Right, false},
    {"FULL", Kw::Full, false}, {"OUTER", Kw::Outer, false}, {"CROSS", Kw::Cross, false},
    {"APPLY", Kw::Apply, true}, {"VALUES", Kw::Values, false}, {"DEFAULT", Kw::Default, false},
    {"NOT", Kw::Not, false}, {"NULL", Kw::Null, false}, {"EXISTS", Kw::Exists, false},
    {"IS", Kw::Is, false}, {"AND", Kw::And, false}, {"OR", Kw::Or, false},
    {"TABLE", Kw::Table, false}, {"INDEX", Kw::Index, false}, {"UNIQUE", Kw::Unique, false},
    {"CLUSTERED", Kw::Clustered, false}, {"NONCLUSTERED", Kw::Nonclustered, false},
    {"PRIMARY", Kw::Primary, false}, {"KEY", Kw::Key, false},
    {"CONSTRAINT", Kw::Constraint, false}, {"IDENTITY", Kw::Identity, true},
    {"COLLATE", Kw::Collate, true}, {"ADD", Kw::Add, false}, {"COLUMN", Kw::Column, false},
    {"CHECK", Kw::Check, false}, {"FOREIGN", Kw::Foreign, false},
    {"REFERENCES", Kw::References, false}, {"TEXTIMAGE_ON", Kw::TextimageOn, false},
    {"INCLUDE", Kw::Include, false}, {"ASC", Kw::Asc, false}, {"DESC", Kw::Desc, false},
    {"THEN", Kw::Then, false}, {"WHEN", Kw::When, false}, {"MATCHED", Kw::Matched, false},
    {"SOURCE", Kw::Source, false}, {"TARGET", Kw::Target, false}, {"USING", Kw::Using, false},
    {"OUTPUT", Kw::Output, true}, {"OUT", Kw::Out, false}, {"VIEW", Kw::View, false},
    {"PROCEDURE", Kw::Procedure, false}, {"PROC", Kw::Proc, false},
    {"FUNCTION", Kw::Function, false}, {"TRIGGER", Kw::Trigger, false},
    {"PIVOT", Kw::Pivot, true}, {"UNPIVOT", Kw::Unpivot, true},
    {"ROWGUIDCOL", Kw::Rowguidcol, false}, {"SPARSE", Kw::Sparse, false},
    {"FILESTREAM", Kw::Filestream, false}, {"NOCHECK", Kw::Nocheck, false},
    {"DBO", Kw::Dbo, true}, {"SYS", Kw::Sys, true}, {"TEMPDB", Kw::Tempdb, true},
    {"INFORMATION_SCHEMA", Kw::InformationSchema, true},
    {"CURRENT_TIMESTAMP", Kw::CurrentTimestamp, true}, {"MAX", Kw::Max, false},
    {"NOLOCK", Kw::Nolock, true}, {"READUNCOMMITTED", Kw::Readuncommitted, true},
    {"READCOMMITTED", Kw::Readcommitted, true}, {"REPEATABLEREAD", Kw::Repeatableread, true},
    {"SERIALIZABLE", Kw::Serializable, true}, {"UPDLOCK", Kw::Updlock, true},
    {"ROWLOCK", Kw::Rowlock, true}, {"PAGLOCK", Kw::Paglock, true}, {"TABLOCK", Kw::Tablock, true},
    {"TABLOCKX", Kw::Tablockx, true}, {"HOLDLOCK", Kw::Holdlock, true}, {"NOWAIT", Kw::Nowait, true},
    {"READPAST", Kw::Readpast, true}, {"XLOCK", Kw::Xlock, true}, {"FORCESEEK", Kw::Forceseek, true},
    {"NOEXPAND", Kw::Noexpand, true},
    {"ISNULL", Kw::FnIsnull, true}, {"LEN", Kw::FnLen, true}, {"DATALENGTH", Kw::FnDatalength, true},
    {"SUBSTRING", Kw::FnSubstring, true}, {"CHARINDEX", Kw::FnCharindex, true},
    {"REPLICATE", Kw::FnReplicate, true}, {"STR", Kw::FnStr, true}, {"CONCAT", Kw::FnConcat, true},
    {"CAST", Kw::FnCast, true}, {"CONVERT", Kw::FnConvert, true}, {"GETDATE", Kw::FnGetdate, true},
    {"SYSDATETIME", Kw::FnSysdatetime, true}, {"DATEADD", Kw::FnDateadd, true},
    {"DATEDIFF", Kw::FnDatediff, true}, {"DATENAME", Kw::FnDatename, true},
    {"DATEPART", Kw::FnDatepart, true}, {"YEAR", Kw::FnYear, true}, {"MONTH", Kw::FnMonth, true},
    {"DAY", Kw::FnDay, true}, {"FORMAT", Kw::FnFormat, true}, {"ROUND", Kw::FnRound, true},
    {"CEILING", Kw::FnCeiling, true}, {"POWER", Kw::FnPower, true}, {"NEWID", Kw::FnNewid, true},
    {"SCOPE_IDENTITY", Kw::FnScopeIdentity, true}, {"ISNUMERIC", Kw::FnIsnumeric, true},
    {"OBJECT_ID", Kw::FnObjectId, true}, {"SPACE", Kw::FnSpace, true}, {"LOG", Kw::FnLog, true},
    {"COUNT_BIG", Kw::FnCountBig, true}, {"NCHAR", Kw::FnNchar, true}, {"ASCII", Kw::FnAscii, true},
    {"TRY_CAST", Kw::FnTryCast, true}, {"TRY_CONVERT", Kw::FnTryConvert, true},
};
// clang-format on

constexpr int kMaxKwLen = 24;

// Open hashing on (length, first letter, last letter): a word costs one
// bucket probe and a short compare, no allocation.
struct KwTable {
    // An empty bucket has a null `e`, which is what ends a probe. The pointer leads into
    // `kKeywords`, which lives as long as the program.
    struct Slot {
        const KwEntry* e = nullptr;
        int len = 0;
    };
    // Has to stay a power of two, because `kBuckets - 1` serves as the bit mask, and well above
    // the number of keywords, because a probe stops only at a match or an empty bucket.
    static constexpr int kBuckets = 1024;
    std::array<Slot, kBuckets> buckets_{};

    // Needs at least one character, as it reads the first and the last. For "GO": 2 * 131 + 71 *
    // 31 + 79 * 7 = 3016, and masking with 1023 gives bucket 968.
    static unsigned hash(const char* s, int len) {
        unsigned h = unsigned(len) * 131u + unsigned(s[0]) * 31u + unsigned(s[len - 1]) * 7u;
        // Words of three letters or more also mix in the second and the middle letter, which
        // spreads keywords that share length, first and last letter.
        if (len > 2) h += unsigned(s[1]) * 17u + unsigned(s[len / 2]) * 3u;
        return h & (kBuckets - 1);
    }
    // Fills the table by linear probing: a keyword whose bucket is taken moves to the next free
    // one, wrapping from 1023 to 0. `find` has to walk in the same way.
    KwTable() {
        for (const KwEntry& e : kKeywords) {
            int len = int(std::strlen(e.text));
            unsigned h = hash(e.text, len);
            while (buckets_[h].e) h = (h + 1) & (kBuckets - 1);
            buckets_[h] = {&e, len};
        }
    }
    // Expects upper-case ASCII that need not be null-terminated, since the length is passed along.
    // Returns null for a word that is not a keyword.
    const KwEntry* find(const char* up, int len) const {
        unsigned h = hash(up, len);
        while (buckets_[h].e) {
            // The length is compared first, so `memcmp` never reads past the end of the stored
            // keyword and a mere prefix does not match.
            if (buckets_[h].len == len && std::memcmp(buckets_[h].e->text, up, size_t(len)) == 0) return buckets_[h].e;
            h = (h + 1) & (kBuckets - 1);
        }
        return nullptr;
    }
};

// Built on the first call and constant afterwards; the language guarantees that this
// initialisation runs once even when several threads arrive together.
const KwTable& kwTable() {
    static const KwTable t;
    return t;
}

// Bit flags, so one table entry can hold several: a letter is both a word start and a word
// character, 4 | 8 = 12.
enum : uint8_t { kSpace = 1, kDigit = 2, kWordStart = 4, kWordChar = 8 };

struct CharClasses {
    uint8_t c[128] = {};
    CharClasses() {
        for (char ch : {' ', '\t', '\n', '\r', '\f', '\v'}) c[int(ch)] = kSpace;
        for (int d = '0'; d <= '9'; ++d) c[d] = kDigit | kWordChar;
        // Lower and upper case are filled together: in ASCII 'A' lies 32 below 'a'.
        for (int l = 'a'; l <= 'z'; ++l) c[l] = c[l - 32] = kWordStart | kWordChar;
        // '#' may begin a word, so that temporary table names such as #t come out as one token.
        c[int('_')] = c[int('#')] = kWordStart | kWordChar;
        // '@' and '$' may continue a word but not begin one; a leading '@' is left to the variable
        // branch of `tokenize`.
        c[int('@')] = c[int('$')] = kWordChar;
    }
};
const CharClasses kClasses;

// The no-break space (0xA0) counts as a blank too. Other characters outside ASCII do not.
inline bool isSpace(char16_t c) { return c < 128 ? (kClasses.c[c] & kSpace) : c == 0xA0; }
inline bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }
inline bool isWordStart(char16_t c) { return c < 128 ? (kClasses.c[c] & kWordStart) : QChar(c).isLetter(); }
// The table covers ASCII only, so the bound check must come before the index; beyond it Qt's
// Unicode classes decide, which lets accented letters stand in names.
inline bool isWordChar(char16_t c) { return c < 128 ? (kClasses.c[c] & kWordChar) : QChar(c).isLetterOrNumber(); }

// Never returns, so callers can rely on the checked condition in the lines that follow.
[[noreturn]] void syntaxNear(const QString& text, int pos, int len) {
    throw TranslateError(QStringLiteral("Incorrect syntax near '%1'.").arg(text.mid(pos, len)));
}

}  // namespace

std::vector<Token> tokenize(const QString& text) {
    // Positions count UTF-16 units, the same units `QString::mid` uses, so `pos` and `len` can be
    // applied to the source directly.
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const int n = int(text.size());
    std::vector<Token> out;
    // A starting guess of one token per three characters: 300 characters reserve 108. The vector
    // may still grow.
    out.reserve(size_t(n / 3 + 8));
    // Indexes into `out` of the parentheses still open, innermost last. Indexes stay valid when
    // the vector reallocates, pointers would not.
    std::vector<int> parens;
    const KwTable& kws = kwTable();

    int i = 0;
    bool space = false;
    bool comment = false;
    bool lineStart = true;  // only blanks since the last line break
    // The order of the branches matters: N'..' has to be tried before words, 0x before numbers,
    // and a dot followed by a digit before the plain dot. Each branch moves `i` forward, so the
    // loop ends.
    while (i < n) {
        char16_t c = s[i];
        if (isSpace(c)) {
            if (c == '\n') lineStart = true;
            space = true;
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            // The line break itself is not consumed: the blank branch has to see it to set
            // `lineStart`. Comments leave `lineStart` as it was, so a GO behind a leading block
            // comment still counts as first on its line.
            space = true;
            comment = true;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            // SQL Server nests block comments.
            int depth = 1;
            int start = i;
            i += 2;
            while (i < n && depth > 0) {
                if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (depth > 0) throw TranslateError(QStringLiteral("Missing end comment mark '*/'."));
            Q_UNUSED(start);
            space = true;
            comment = true;
            continue;
        }

        // A statement with a comment inside is rebuilt from its tokens: SQLite
        // does not nest block comments.
        // Built in place: a token assembled on the stack and copied in costs a
        // store-forwarding stall per token.
        const int self = int(out.size());
        // Starts as a one-character operator without a partner (`match` -1); the branches change
        // what differs. A comment skipped just before goes into `special`.
        out.push_back(Token{TokKind::Op, space, comment, Kw::None, i, 1, -1});
        // Valid for the rest of this pass only: the next `push_back` may move the tokens. No
        // branch may add a second token while it still uses `t`.
        Token& t = out.back();
        const bool atLineStart = lineStart;
        space = false;
        comment = false;
        lineStart = false;

        // A word is consumed whole, so an N seen here begins a token and is not the last letter of
        // a name.
        if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'')) {
            const bool national = c != '\'';
            int j = national ? i + 2 : i + 1;
            for (;;) {
                if (j >= n)
                    throw TranslateError(QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                             .arg(text.mid(national ? i + 2 : i + 1)));
                if (s[j] == '\'') {
                    // A doubled quote stands for one quote inside the string and does not end it.
                    // In 'it''s' the scan jumps from 3 to 5 and stops at 6, so `len` is 7, quotes
                    // included.
                    if (j + 1 < n && s[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.kind = national ? TokKind::NString : TokKind::String;
            t.special = t.special || national;
            t.len = j + 1 - i;
            i = j + 1;
        } else if (c == '[') {
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    throw TranslateError(QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                             .arg(text.mid(i + 1)));
                if (s[j] == ']') {
                    // "]]" is an escaped bracket: [a]]b] is one name. An opening bracket inside
                    // the name needs no escape and is passed over like any other character.
                    if (j + 1 < n && s[j + 1] == ']') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.kind = TokKind::QIdent;
            t.special = true;  // [x] becomes "x"
            t.len = j + 1 - i;
            i = j + 1;
        } else if (c == '"') {
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    throw TranslateError(QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                             .arg(text.mid(i + 1)));
                if (s[j] == '"') {
                    if (j + 1 < n && s[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Double quotes are read as an identifier, never as a string. The token is not marked
            // `special`, since SQLite accepts this form as it stands.
            t.kind = TokKind::QIdent;
            t.len = j + 1 - i;
            i = j + 1;
        } else if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
            // The digits may be missing: a bare 0x still gives a Hex token, with length 2.
            int j = i + 2;
            while (j < n && (isDigit(s[j]) || (s[j] >= 'a' && s[j] <= 'f') || (s[j] >= 'A' && s[j] <= 'F'))) ++j;
            t.kind = TokKind::Hex;
            t.special = true;
            t.len = j - i;
            i = j;
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(s[i + 1]))) {
            // For a number like .5 the first loop finds nothing and the dot is taken next. A
            // trailing dot, as in "1.", belongs to the number.
            int j = i;
            while (j < n && isDigit(s[j])) ++j;
            if (j < n && s[j] == '.') {
                ++j;
                while (j < n && isDigit(s[j])) ++j;
            }
            if (j < n && (s[j] == 'e' || s[j] == 'E')) {
                // The exponent is taken only if a digit follows the optional sign. "1.5e-3" is one
                // token of length 6, while in "1e" the number ends after the 1 and the e starts a
                // word.
                int k = j + 1;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < n && isDigit(s[k])) {
                    j = k;
                    while (j < n && isDigit(s[j])) ++j;
                }
            }
            t.kind = TokKind::Number;
            t.len = j - i;
            i = j;
        } else if (c == '@') {
            int j = i + 1;
            // Two at signs make a system variable such as @@ROWCOUNT, one a plain variable. The
            // name keeps its at signs.
            const bool sys = j < n && s[j] == '@';
            if (sys) ++j;
            while (j < n && isWordChar(s[j])) ++j;
            t.kind = sys ? TokKind::SysVar : TokKind::Var;
            t.special = true;
            t.len = j - i;
            i = j;
        } else if (isWordStart(c)) {
            int j = i + 1;
            // A '#' anywhere in the word marks it as special and rules out a keyword, so the
            // lookup is skipped.
            bool hash = c == '#';
            while (j < n && isWordChar(s[j])) {
                if (s[j] == '#') hash = true;
                ++j;
            }
            t.kind = TokKind::Word;
            t.len = j - i;
            t.special = t.special || hash;
            // The length check also protects `up`, which holds exactly `kMaxKwLen` characters and
            // gets no terminator when full.
            if (t.len <= kMaxKwLen && !hash) {
                char up[kMaxKwLen] = {};
                bool ascii = true;
                for (int k = 0; k < t.len; ++k) {
                    char16_t ch = s[i + k];
                    if (ch > 0x7F) {
                        ascii = false;
                        break;
                    }
                    up[k] = (ch >= 'a' && ch <= 'z') ? char(ch - 32) : char(ch);
                }
                if (ascii) {
                    if (const KwEntry* e = kws.find(up, t.len)) {
                        t.kw = e->kw;
                        t.special = t.special || e->special;
                    }
                }
            }
            i = j;
            // `atLineStart` was saved before this token cleared `lineStart`. A GO after other text
            // on the line, as in an alias, stays a word.
            if (t.kw == Kw::Go && atLineStart) {
                // GO on a line of its own (optionally with a count) ends a batch.
                int k = i;
                while (k < n && (s[k] == ' ' || s[k] == '\t')) ++k;
                while (k < n && isDigit(s[k])) ++k;
                while (k < n && (s[k] == ' ' || s[k] == '\t' || s[k] == '\r')) ++k;
                // Anything else on the line, even a semicolon or a comment, leaves GO a word with
                // its keyword.
                if (k >= n || s[k] == '\n') {
                    t.kind = TokKind::Semi;
                    t.kw = Kw::None;
                    // Skips the count, which is not kept: "GO 5" gives one Semi token whose `len`
                    // still covers just the two letters. The line break is left for the main loop,
                    // so a GO on the next line is recognised as well.
                    i = k;
                }
            }
        } else if (c == ':' && i + 1 < n && (isWordStart(s[i + 1]) || isDigit(s[i + 1])) && s[i + 1] != '#') {
            int j = i + 1;
            while (j < n && (isWordChar(s[j])) && s[j] != '@') ++j;
            // Covers named and numbered forms such as :id and :1, with the colon included in the
            // length. An '@' ends the name, though it could continue an ordinary word.
            t.kind = TokKind::Param;
            t.len = j - i;
            i = j;
        } else if (c == '?') {
            t.kind = TokKind::Param;
            ++i;
        } else if (c == '(') {
            t.kind = TokKind::LParen;
            // LEFT( and RIGHT( are functions to rewrite, LEFT JOIN is not.
            if (self > 0 && (out[size_t(self - 1)].kw == Kw::Left || out[size_t(self - 1)].kw == Kw::Right))
                out[size_t(self - 1)].special = true;
            // Remembers the token's index, not its text position, because `match` links tokens.
            parens.push_back(self);
            ++i;
        } else if (c == ')') {
            t.kind = TokKind::RParen;
            if (parens.empty()) syntaxNear(text, i, 1);
            // The link goes both ways: for "(a)" token 0 gets match 2 and token 2 gets match 0.
            // Once `tokenize` returns, every parenthesis has a partner.
            t.match = parens.back();
            out[size_t(parens.back())].match = self;
            parens.pop_back();
            ++i;
        } else if (c == ',') {
            t.kind = TokKind::Comma;
            ++i;
        } else if (c == ';') {
            t.kind = TokKind::Semi;
            ++i;
        } else if (c == '.') {
            t.kind = TokKind::Dot;
            ++i;
        } else {
            // Operators: two-character forms first.
            if (i + 1 < n) {
                char16_t d = s[i + 1];
                if ((c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') ||
                    (c == '!' && (d == '=' || d == '<' || d == '>')) || (c == '|' && d == '|')) {
                    t.len = 2;
                    // !< and !> are not SQLite operators and have to be rewritten; != is
                    // understood by both engines.
                    t.special = t.special || (c == '!' && d != '=');
                }
            }
            // Any character no other branch took ends up here as an operator of length 1, so
            // unknown input is passed on instead of rejected.
            i += t.len;
        }
    }
    if (!parens.empty()) {
        // Reached when the text ends with parentheses still open; the innermost of them is
        // reported.
        const Token& open = out[size_t(parens.back())];
        syntaxNear(text, open.pos, 1);
    }
    return out;
}

// Case is kept as written. A token that is not a quoted identifier comes back as its plain source
// text.
QString identName(const QString& src, const Token& t) {
    if (t.kind == TokKind::QIdent) {
        // The opening character tells which closing one was doubled: [a]]b] gives a]b, while a
        // doubled double quote inside brackets is left alone.
        const QChar close = src.at(t.pos) == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
        QString name = src.mid(t.pos + 1, t.len - 2);
        const QString twice(2, close);
        if (name.contains(twice)) name.replace(twice, QString(close));
        return name;
    }
    return src.mid(t.pos, t.len);
}

// Takes a String or NString token only. The closing quote is certain to be there, since `tokenize`
// throws without it.
QString stringValue(const QString& src, const Token& t) {
    const int skip = t.kind == TokKind::NString ? 2 : 1;
    // Cuts off the prefix and both quotes: N'ab' has length 5, so 5 - 2 - 1 = 2 characters are
    // taken from offset 2. Doubled quotes are then halved, and '' gives an empty string.
    QString v = src.mid(t.pos + skip, t.len - skip - 1);
    if (v.contains(QLatin1String("''"))) v.replace(QLatin1String("''"), QLatin1String("'"));
    return v;
}

}  // namespace brt::sql
