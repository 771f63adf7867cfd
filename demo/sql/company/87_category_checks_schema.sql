-- Company database: what the category reports, the price and link-code
-- data checks and the stored-query report writer read beside the stock
-- tables: the global master's link codes and prices, and the stored
-- queries of the report writer (shared by every company of the database).
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'GSMMaster' AND COLUMN_NAME = 'LinkCode')
    ALTER TABLE GSMMaster ADD LinkCode nvarchar(25) NOT NULL DEFAULT '';
IF OBJECT_ID('GSMPrice') IS NULL
CREATE TABLE GSMPrice (
    RecID int IDENTITY(1,1) NOT NULL,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    PriceCode nvarchar(10) NOT NULL DEFAULT '',
    Excl float NOT NULL DEFAULT 0,
    Incl float NOT NULL DEFAULT 0,
    CONSTRAINT GSMPrice_idx00 PRIMARY KEY (RecID)
);
IF OBJECT_ID('SysRepWriter') IS NULL
CREATE TABLE SysRepWriter (
    RecID int IDENTITY(1,1) NOT NULL,
    RepName nvarchar(30) NOT NULL DEFAULT '',
    Description nvarchar(100) NOT NULL DEFAULT '',
    SQL nvarchar(max) NOT NULL DEFAULT '',
    Flags nvarchar(50) NOT NULL DEFAULT '',
    AccessLevel int NOT NULL DEFAULT 99,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SysRepWriter_idx00 PRIMARY KEY (RecID)
);
