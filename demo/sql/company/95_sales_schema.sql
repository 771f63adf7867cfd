-- Company database: the daily sales statistics per item and per kit, and
-- the tills' cash-ups.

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
CREATE TABLE POSTillHistory (
    SUITE COLUMNS NOT NULL,
    ExpectedCash float NOT NULL DEFAULT 0,
    DeclaredCash float NOT NULL DEFAULT 0,
    ExpectedCards float NOT NULL DEFAULT 0,
    DeclaredCards float NOT NULL DEFAULT 0
);
CREATE INDEX POSTillHistory_idx01 ON POSTillHistory (CO, Branch, TillNo, CashupNo);

-- Sales of each item per day (Period yyyymm, DayNo the day of the month);
-- SaleQty in the item's own units, LinkQty in base units.
CREATE INDEX STKDailyStats_idxMove ON STKDailyStats (CO, StockCode, LinkCode, Period);
