-- Company database: what the sales reports read beside the till slips and
-- the debtor documents: each line carries its document's source branch,
-- date and account, its cost incl. VAT, rebates and profit, its warehouse
-- and its value-added-services reference; the header its cash-up. The
-- daily sales statistics per item (and per kit item), the till cash-ups and
-- the purchasing figures of the product sheet.

IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCHeader' AND COLUMN_NAME = 'CashupNo')
    ALTER TABLE DOCHeader ADD CashupNo nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCHeader' AND COLUMN_NAME = 'TotalCostIncl')
    ALTER TABLE DOCHeader ADD TotalCostIncl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCHeader' AND COLUMN_NAME = 'DocDiscVAT')
    ALTER TABLE DOCHeader ADD DocDiscVAT float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCHeader' AND COLUMN_NAME = 'ExportDoc')
    ALTER TABLE DOCHeader ADD ExportDoc nvarchar(1) NOT NULL DEFAULT 'N';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'SourceBranch')
    ALTER TABLE DOCDetails ADD SourceBranch nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'TranDate')
    ALTER TABLE DOCDetails ADD TranDate nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'Account')
    ALTER TABLE DOCDetails ADD Account nvarchar(20) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'CostIncl')
    ALTER TABLE DOCDetails ADD CostIncl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'TotalCostIncl')
    ALTER TABLE DOCDetails ADD TotalCostIncl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'TotalDiscount')
    ALTER TABLE DOCDetails ADD TotalDiscount float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'RebAmnt')
    ALTER TABLE DOCDetails ADD RebAmnt float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'RebAvgAmnt')
    ALTER TABLE DOCDetails ADD RebAvgAmnt float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'Profit')
    ALTER TABLE DOCDetails ADD Profit float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'SapDocNo')
    ALTER TABLE DOCDetails ADD SapDocNo nvarchar(20) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'WH')
    ALTER TABLE DOCDetails ADD WH nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'Dept')
    ALTER TABLE DOCDetails ADD Dept nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DOCDetails' AND COLUMN_NAME = 'SubDept')
    ALTER TABLE DOCDetails ADD SubDept nvarchar(10) NOT NULL DEFAULT '';
CREATE INDEX DOCDetails_idx02 ON DOCDetails (CO, SourceBranch, TranDate, TxTp);
CREATE INDEX DOCHeader_idx02 ON DOCHeader (CO, SourceBranch, TranDate, TxTp);

-- Sales of each item per day (Period yyyymm, DayNo the day of the month);
-- SaleQty in the item's own units, LinkQty in base units.
CREATE TABLE STKDailyStats (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Period int NOT NULL DEFAULT 0,
    DayNo int NOT NULL DEFAULT 0,
    SaleQty float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    SaleExcl float NOT NULL DEFAULT 0,
    SaleCostEx float NOT NULL DEFAULT 0,
    RebateExcl float NOT NULL DEFAULT 0,
    CONSTRAINT STKDailyStats_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKDailyStats_idx01 ON STKDailyStats (CO, Branch, Period, DayNo, StockCode, LinkCode);

CREATE TABLE STKKITSales (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Period int NOT NULL DEFAULT 0,
    DayNo int NOT NULL DEFAULT 0,
    SaleQty float NOT NULL DEFAULT 0,
    SaleExcl float NOT NULL DEFAULT 0,
    SaleCostEx float NOT NULL DEFAULT 0,
    RebateExcl float NOT NULL DEFAULT 0,
    CONSTRAINT STKKITSales_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKKITSales_idx01 ON STKKITSales (CO, Branch, Period, DayNo, StockCode);

-- The open cash-up of each till (dated by its last update) and the closed
-- ones with what the cashier declared against the slips.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'POSTillMaster' AND COLUMN_NAME = 'CashupNo')
    ALTER TABLE POSTillMaster ADD CashupNo nvarchar(10) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'POSTillMaster' AND COLUMN_NAME = 'DTODate')
    ALTER TABLE POSTillMaster ADD DTODate nvarchar(10) NOT NULL DEFAULT '';
CREATE TABLE POSTillHistory (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    CashupNo nvarchar(10) NOT NULL DEFAULT '',
    CashupDate nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    ExpectedCash float NOT NULL DEFAULT 0,
    DeclaredCash float NOT NULL DEFAULT 0,
    ExpectedCards float NOT NULL DEFAULT 0,
    DeclaredCards float NOT NULL DEFAULT 0,
    OverUnder float NOT NULL DEFAULT 0,
    CONSTRAINT POSTillHistory_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSTillHistory_idx01 ON POSTillHistory (CO, Branch, TillNo, CashupNo);

-- What the product sheet reads of purchasing: the global buying cost, the
-- order headers with their status, each line's balance and the received
-- lines of the goods-received vouchers.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'LinkCode')
    ALTER TABLE GSMMaster ADD LinkCode nvarchar(25) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'BuyCostExcl')
    ALTER TABLE GSMMaster ADD BuyCostExcl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'BuyCostIncl')
    ALTER TABLE GSMMaster ADD BuyCostIncl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'PURORDDet' AND COLUMN_NAME = 'LinkCode')
    ALTER TABLE PURORDDet ADD LinkCode nvarchar(25) NOT NULL DEFAULT '';
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'PURORDDet' AND COLUMN_NAME = 'BalQty')
    ALTER TABLE PURORDDet ADD BalQty float NOT NULL DEFAULT 0;
-- The purchase orders and receipt lines are the purchasing schema's; the
-- product sheet reads the receipts' base-unit quantities too.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKGRVDetl' AND COLUMN_NAME = 'LinkQty')
    ALTER TABLE STKGRVDetl ADD LinkQty float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKGRVDetl' AND COLUMN_NAME = 'RecvFreeLinkQty')
    ALTER TABLE STKGRVDetl ADD RecvFreeLinkQty float NOT NULL DEFAULT 0;
CREATE INDEX STKGRVDetl_idx02 ON STKGRVDetl (CO, Branch, StockCode, LinkCode, GRVDate);
