-- Company database: the items scanned for a goods-received voucher at the
-- receiving bay (a status of "1" short, "2" over, "3" not ordered, "4"/"5"
-- not on the GRV), and the average unit cost each line of a completed
-- voucher left its item at.

CREATE TABLE STKGRVDScan (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    ScanQty float NOT NULL DEFAULT 0,
    OrdQty float NOT NULL DEFAULT 0,
    InvQty float NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT '',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    CONSTRAINT STKGRVDScan_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDScan_idx01 ON STKGRVDScan (CO, Branch, TxTp, GRVNo);

CREATE TABLE STKGRVDAvgCosts (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    OldUnitAvgCost float NOT NULL DEFAULT 0,
    NewUnitAvgCost float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDAvgCosts_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDAvgCosts_idx01 ON STKGRVDAvgCosts (CO, Branch, TxTp, GRVNo);
