-- Company database: what the sales reports read beside the till slips and
-- the debtor documents: each line carries its document's source branch,
-- date and account, its cost incl. VAT, rebates and profit, its warehouse
-- and its value-added-services reference; the header its cash-up. The
-- daily sales statistics per item (and per kit item), the till cash-ups and
-- the purchasing figures of the product sheet.

ALTER TABLE DOCHeader ADD CashupNo nvarchar(10) NOT NULL DEFAULT '', TotalCostIncl float NOT NULL DEFAULT 0,
    DocDiscVAT float NOT NULL DEFAULT 0, ExportDoc nvarchar(1) NOT NULL DEFAULT 'N';
ALTER TABLE DOCDetails ADD SourceBranch nvarchar(10) NOT NULL DEFAULT '', TranDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(20) NOT NULL DEFAULT '', CostIncl float NOT NULL DEFAULT 0, TotalCostIncl float NOT NULL DEFAULT 0,
    TotalDiscount float NOT NULL DEFAULT 0, RebAmnt float NOT NULL DEFAULT 0, RebAvgAmnt float NOT NULL DEFAULT 0,
    Profit float NOT NULL DEFAULT 0, SapDocNo nvarchar(20) NOT NULL DEFAULT '', WH nvarchar(10) NOT NULL DEFAULT '',
    Dept nvarchar(10) NOT NULL DEFAULT '', SubDept nvarchar(10) NOT NULL DEFAULT '';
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
ALTER TABLE POSTillMaster ADD CashupNo nvarchar(10) NOT NULL DEFAULT '', DTODate nvarchar(10) NOT NULL DEFAULT '';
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
ALTER TABLE GSMMaster ADD LinkCode nvarchar(25) NOT NULL DEFAULT '', BuyCostExcl float NOT NULL DEFAULT 0,
    BuyCostIncl float NOT NULL DEFAULT 0;
ALTER TABLE PURORDDet ADD LinkCode nvarchar(25) NOT NULL DEFAULT '', BalQty float NOT NULL DEFAULT 0;
CREATE TABLE PUROrdHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    OrderDate nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    CONSTRAINT PUROrdHdr_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKGRVDetl (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo nvarchar(20) NOT NULL DEFAULT '',
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    LinkQty float NOT NULL DEFAULT 0,
    RecvFreeLinkQty float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDetl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDetl_idx01 ON STKGRVDetl (CO, Branch, StockCode, LinkCode, GRVDate);
