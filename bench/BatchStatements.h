#pragma once
// The batch of the batch benchmarks: 10,000 INSERT statements into a
// transactions table, in the program's subset of SQL (text both engines
// read as it is), with the table's SQL Server definition.
#include <QLatin1Char>
#include <QString>

constexpr int kBatchStatements = 10000;

inline const QString kBatchCreate = QStringLiteral(
    "CREATE TABLE [dbo].[STKTransactions] ([RecID] int IDENTITY(1,1) NOT NULL, [CO] nvarchar(3) NOT NULL, "
    "[StockCode] nvarchar(20) NOT NULL, [Branch] nvarchar(5) NULL, [TxDate] datetime NULL, [Qty] float NULL, "
    "[Amount] float NULL, [Reference] nvarchar(30) NULL)");

// The i-th statement; each differs in its values, as the program's do.
inline QString batch_Insert(int i) {
    return QStringLiteral("INSERT INTO STKTransactions (CO, StockCode, Branch, TxDate, Qty, Amount, Reference) "
                          "VALUES ('01', 'ITM%1', '02', '2024/03/05', %2, %3, 'GRV%1')")
        .arg(i, 5, 10, QLatin1Char('0'))
        .arg(i % 17)
        .arg(i * 0.25);
}

// How the program joins the statements of one batch.
inline const QString kBatchSeparator = QStringLiteral(" ;\r\n");
