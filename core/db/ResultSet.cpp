#include "core/db/ResultSet.h"

#include <QSet>

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace brt::db {

ResultSet::Block& ResultSet::Block::operator=(const Block& o) {
    if (this == &o) return *this;
    std::free(p_);
    p_ = nullptr;
    n_ = cap_ = 0;
    if (o.n_) {
        p_ = static_cast<char*>(std::malloc(o.n_));
        if (!p_) throw std::bad_alloc();
        std::memcpy(p_, o.p_, o.n_);
        n_ = cap_ = o.n_;
    }
    return *this;
}

ResultSet::Block::~Block() { std::free(p_); }

void ResultSet::Block::grow(size_t need) {
    size_t cap = cap_ ? cap_ * 2 : 1024;
    while (cap < need) cap *= 2;
    void* p = std::realloc(p_, cap);
    if (!p) throw std::bad_alloc();
    p_ = static_cast<char*>(p);
    cap_ = cap;
#ifdef MADV_HUGEPAGE
    constexpr size_t kHuge = size_t(2) << 20;
    if (cap >= 2 * kHuge) {
        // The part of the block on whole huge pages.
        const uintptr_t from = (reinterpret_cast<uintptr_t>(p_) + kHuge - 1) & ~(kHuge - 1);
        const uintptr_t to = (reinterpret_cast<uintptr_t>(p_) + cap) & ~(kHuge - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#endif
}

ResultSet::ResultSet(std::vector<ColumnDef> columns) : columns_(std::move(columns)) {
    // Two output columns of one name both stay, named as the platform's data
    // sets name them: the second "Description" becomes "Description_1", a
    // third "Description_2", passing over a name another column has.
    QSet<QString> given;
    for (const ColumnDef& c : columns_) given.insert(c.name.toUpper());
    for (int i = 0; i < int(columns_.size()); ++i) {
        QString& name = columns_[size_t(i)].name;
        if (!index_.contains(name.toUpper())) {
            index_.insert(name.toUpper(), i);
            continue;
        }
        for (int n = 1;; ++n) {
            const QString candidate = name + QLatin1Char('_') + QString::number(n);
            const QString key = candidate.toUpper();
            if (given.contains(key) || index_.contains(key)) continue;
            name = candidate;
            index_.insert(key, i);
            break;
        }
    }
}

int ResultSet::indexOf(const QString& name) const {
    auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? -1 : it.value();
}

void ResultSet::appendBytes(Kind k, const char* p, int n) {
    const quint64 at = bytes_.size();
    if (at + quint64(n) >= (quint64(1) << 32)) {
        // Past what a cell can point at: kept as a variant.
        return appendVariant(k == Kind::Text ? QVariant(QString::fromUtf8(p, n)) : QVariant(QByteArray(p, n)));
    }
    if (n > 0) std::memcpy(bytes_.extend(size_t(n)), p, size_t(n));
    append(k, at | (quint64(uint32_t(n)) << 32));
}

QVariant ResultSet::value(int row, int column) const {
    const size_t i = index(row, column);
    const quint64 w = wordAt(i);
    switch (kindAt(i)) {
    case Kind::Null: return QVariant();
    case Kind::Int: return QVariant(qlonglong(w));
    case Kind::Real: {
        double d;
        std::memcpy(&d, &w, 8);
        return QVariant(d);
    }
    case Kind::Text: return QVariant(QString::fromUtf8(bytes_.data() + uint32_t(w), qsizetype(w >> 32)));
    case Kind::Blob: return QVariant(QByteArray(bytes_.data() + uint32_t(w), qsizetype(w >> 32)));
    case Kind::Variant: return variants_[size_t(w)];
    }
    return QVariant();
}

QVariant ResultSet::value(int row, const QString& name) const {
    const int c = indexOf(name);
    return c < 0 ? QVariant() : value(row, c);
}

std::vector<QVariant> ResultSet::row(int r) const {
    std::vector<QVariant> out;
    out.reserve(columns_.size());
    for (int c = 0; c < columnCount(); ++c) out.push_back(value(r, c));
    return out;
}

void ResultSet::appendVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return appendNull();
    switch (v.typeId()) {
    case QMetaType::LongLong: return appendInteger(v.toLongLong());
    case QMetaType::Double: return appendReal(v.toDouble());
    default:
        // Kept as given: a QString may hold what UTF-8 cannot (a lone
        // surrogate from another driver).
        append(Kind::Variant, quint64(variants_.size()));
        variants_.push_back(v);
    }
}

void ResultSet::setValue(int row, int column, const QVariant& v) {
    const size_t i = index(row, column);
    quint64 w = 0;
    Kind k = Kind::Null;
    if (v.isValid() && !v.isNull()) {
        k = Kind::Variant;
        w = quint64(variants_.size());
        variants_.push_back(v);
    }
    *kinds_.at(i) = char(k);
    std::memcpy(words_.at(i * 8), &w, 8);
}

void ResultSet::addRow(std::vector<QVariant> row) {
    row.resize(columns_.size());
    for (const QVariant& v : row) appendVariant(v);
}

}  // namespace brt::db
