-- Company database: the side tables of a goods-received voucher that its
-- prints read: the discounts of a line, the selling prices the receipt set
-- per price code, the size and serial-number breakdown of a line, the
-- charges and header discounts of the document, its split over several
-- suppliers and the claims raised on it.

CREATE TABLE STKGRVDDisc (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    SeqNo int NOT NULL DEFAULT 0,
    Description nvarchar(50) NOT NULL DEFAULT '',
    -- "P" a percentage, "V" a value per unit.
    DiscType nvarchar(1) NOT NULL DEFAULT 'P',
    DiscValue float NOT NULL DEFAULT 0,
    Discount float NOT NULL DEFAULT 0,
    DiscountIncl float NOT NULL DEFAULT 0,
    CCYRate float NOT NULL DEFAULT 0,
    CCYTotal float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDDisc_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDDisc_idx01 ON STKGRVDDisc (CO, Branch, GRVNo, StockCode, LinkCode);

CREATE TABLE STKGRVDPrice (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    PriceCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    Excl float NOT NULL DEFAULT 0,
    Incl float NOT NULL DEFAULT 0,
    MUP float NOT NULL DEFAULT 0,
    GP float NOT NULL DEFAULT 0,
    OldExcl float NOT NULL DEFAULT 0,
    OldIncl float NOT NULL DEFAULT 0,
    OldMUP float NOT NULL DEFAULT 0,
    OldGP float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDPrice_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDPrice_idx01 ON STKGRVDPrice (CO, Branch, TxTp, GRVNo, StockCode, LinkCode);

CREATE TABLE STKGRVDSizes (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    SizeCode nvarchar(25) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    CostExcl float NOT NULL DEFAULT 0,
    CostIncl float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDSizes_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDSizes_idx01 ON STKGRVDSizes (CO, Branch, TxTp, GRVNo, StockCode, LinkCode);

CREATE TABLE STKGRVDSer (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    SerialNo nvarchar(25) NOT NULL DEFAULT '',
    CONSTRAINT STKGRVDSer_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDSer_idx01 ON STKGRVDSer (CO, Branch, TxTp, GRVNo, StockCode, LinkCode);

CREATE TABLE STKGRVHCHG (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    CHGType nvarchar(10) NOT NULL DEFAULT '',
    CHGDesc nvarchar(100) NOT NULL DEFAULT '',
    ChgTotal float NOT NULL DEFAULT 0,
    ChgVAT float NOT NULL DEFAULT 0,
    ChgIncl float NOT NULL DEFAULT 0,
    -- "Y": spread over the lines' costs.
    Costed nvarchar(1) NOT NULL DEFAULT 'Y',
    CONSTRAINT STKGRVHCHG_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVHCHG_idx01 ON STKGRVHCHG (CO, Branch, TxTp, GRVNo);

CREATE TABLE STKGRVHDisc (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    Description nvarchar(50) NOT NULL DEFAULT '',
    Discount float NOT NULL DEFAULT 0,
    DiscountVAT float NOT NULL DEFAULT 0,
    DiscountIncl float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVHDisc_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVHDisc_idx01 ON STKGRVHDisc (CO, Branch, TxTp, GRVNo);

CREATE TABLE STKGRVHSupp (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    Supplier nvarchar(20) NOT NULL DEFAULT '',
    [Name] nvarchar(100) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    DocTotalExcl float NOT NULL DEFAULT 0,
    DocTotalIncl float NOT NULL DEFAULT 0,
    DocTax float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVHSupp_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVHSupp_idx01 ON STKGRVHSupp (CO, Branch, TxTp, GRVNo);

CREATE TABLE STKGRVDClm (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    ClaimCode nvarchar(10) NOT NULL DEFAULT '',
    ClaimDesc nvarchar(150) NOT NULL DEFAULT '',
    -- The item's description and the quantity claimed.
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    Total float NOT NULL DEFAULT 0,
    TaxAmount float NOT NULL DEFAULT 0,
    CCYRate float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDClm_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDClm_idx01 ON STKGRVDClm (CO, Branch, TxTp, GRVNo);
