#pragma once
// A company and a common database on the embedded engine, in a temporary
// folder, connected through the data modules; each test writes the rows it
// needs with the program's own SQL.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CompanyFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs statements on the company (or common) database.
    void company(const QStringList& statements);
    void common(const QStringList& statements);
    // The rows of a query on the company database as "a|b" lines.
    QStringList rows(const QString& sql);
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};
