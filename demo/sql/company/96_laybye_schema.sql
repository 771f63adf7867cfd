-- Company database: laybyes, written by the laybye office of the suite.
-- A laybye's header holds its total (incl. VAT), what is paid and what is
-- still owed; its lines are the items held, its transactions the payments.

CREATE TABLE POSLBCust (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    LBCustNo nvarchar(20) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    HomePhone nvarchar(20) NOT NULL DEFAULT '',
    CellPhone nvarchar(20) NOT NULL DEFAULT '',
    IDNo nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT POSLBCust_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX POSLBCust_idx01 ON POSLBCust (CO, Branch, LBCustNo);
CREATE INDEX POSLBCust_idx02 ON POSLBCust (CO, Branch, Name);

CREATE TABLE POSLBHead (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    LBNo nvarchar(20) NOT NULL DEFAULT '',
    LBCustNo nvarchar(20) NOT NULL DEFAULT '',
    LBDate nvarchar(10) NOT NULL DEFAULT '',
    LBExpDate nvarchar(10) NOT NULL DEFAULT '',
    -- "O" open, "C" closed, "E" expired, "X" expired and refunded, "R"
    -- refunded; a factory order "2" not received, "3" not collected.
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    OpenBalance float NOT NULL DEFAULT 0,
    TotalVAT float NOT NULL DEFAULT 0,
    Paid float NOT NULL DEFAULT 0,
    Balance float NOT NULL DEFAULT 0,
    CostExcl float NOT NULL DEFAULT 0,
    CostIncl float NOT NULL DEFAULT 0,
    Profit float NOT NULL DEFAULT 0,
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    DateOrdered nvarchar(10) NOT NULL DEFAULT '',
    DateReceived nvarchar(10) NOT NULL DEFAULT '',
    DateCollected nvarchar(10) NOT NULL DEFAULT '',
    DeliveryDate nvarchar(10) NOT NULL DEFAULT '',
    BackDated nvarchar(1) NOT NULL DEFAULT 'N',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSLBHead_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX POSLBHead_idx01 ON POSLBHead (CO, Branch, LBNo);
CREATE INDEX POSLBHead_idx02 ON POSLBHead (CO, Status, LBDate);
CREATE INDEX POSLBHead_idx03 ON POSLBHead (CO, Branch, LBCustNo);

CREATE TABLE POSLBDetail (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(20) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(20) NOT NULL DEFAULT '',
    LinkCode nvarchar(10) NOT NULL DEFAULT '',
    Description1 nvarchar(50) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    Price float NOT NULL DEFAULT 0,
    PriceIncl float NOT NULL DEFAULT 0,
    LineVAT float NOT NULL DEFAULT 0,
    LineTotal float NOT NULL DEFAULT 0,
    LineTotalIncl float NOT NULL DEFAULT 0,
    CostExcl float NOT NULL DEFAULT 0,
    CONSTRAINT POSLBDetail_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSLBDetail_idx01 ON POSLBDetail (CO, Branch, Account, DocNo);
CREATE INDEX POSLBDetail_idx02 ON POSLBDetail (CO, TranDate);

CREATE TABLE POSLBTxan (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    LBNo nvarchar(20) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    TxanDate nvarchar(10) NOT NULL DEFAULT '',
    Reference nvarchar(20) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    CONSTRAINT POSLBTxan_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSLBTxan_idx01 ON POSLBTxan (CO, Branch, LBNo, TxTp);
