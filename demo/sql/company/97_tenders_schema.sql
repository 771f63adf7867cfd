-- Company database: the cheques the tills took and their deposit, and the
-- mobile-money transactions of the outside payment services.

CREATE TABLE POSCHEQMST (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    BRANCH nvarchar(10) NOT NULL DEFAULT '',
    TILLNO nvarchar(5) NOT NULL DEFAULT '',
    TXTP nvarchar(6) NOT NULL DEFAULT '',
    DOCNO nvarchar(15) NOT NULL DEFAULT '',
    TRANDATE nvarchar(10) NOT NULL DEFAULT '',
    CHEQUENO nvarchar(20) NOT NULL DEFAULT '',
    CHEQUEDATE nvarchar(10) NOT NULL DEFAULT '',
    DRAWER nvarchar(30) NOT NULL DEFAULT '',
    BANK nvarchar(20) NOT NULL DEFAULT '',
    AMOUNT float NOT NULL DEFAULT 0,
    DEPOSITDATE nvarchar(10) NOT NULL DEFAULT '',
    DEPOSITSLIPNO nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT POSCHEQMST_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSCHEQMST_idx01 ON POSCHEQMST (CO, BRANCH, DEPOSITDATE);

CREATE TABLE POSMobiCash (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    DocNo nvarchar(25) NOT NULL DEFAULT '',
    OrderNo nvarchar(25) NOT NULL DEFAULT '',
    TxanID nvarchar(50) NOT NULL DEFAULT '',
    TagNo nvarchar(20) NOT NULL DEFAULT '',
    CellNo nvarchar(20) NOT NULL DEFAULT '',
    Reference nvarchar(20) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D',
    Total float NOT NULL DEFAULT 0,
    NewBalance float NOT NULL DEFAULT 0,
    TradeCompany nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '',
    Message nvarchar(100) NOT NULL DEFAULT '',
    CONSTRAINT POSMobiCash_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSMobiCash_idx01 ON POSMobiCash (CO, Branch, TranDate);
