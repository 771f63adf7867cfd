-- Company database: the GRV log, the processing steps of each goods-received
-- voucher and supplier return (received, recon sheet printed, reconciled,
-- authorised, posted), each step's date blank while it is open.

CREATE TABLE STKGLog (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    GRVNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    -- "G" a goods-received voucher, "R" a supplier return.
    GRVType nvarchar(1) NOT NULL DEFAULT 'G',
    RECVDate nvarchar(10) NOT NULL DEFAULT '',
    PrintDate nvarchar(10) NOT NULL DEFAULT '',
    ReconDate nvarchar(10) NOT NULL DEFAULT '',
    AuthDate nvarchar(10) NOT NULL DEFAULT '',
    PostDate nvarchar(10) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    -- Who did each step, when and on which workstation.
    SubAccount nvarchar(10) NOT NULL DEFAULT '',
    DocType nvarchar(1) NOT NULL DEFAULT '',
    RECVTime nvarchar(8) NOT NULL DEFAULT '',
    RECVUser nvarchar(10) NOT NULL DEFAULT '',
    RECVMacID nvarchar(20) NOT NULL DEFAULT '',
    PrintTime nvarchar(8) NOT NULL DEFAULT '',
    PrintUser nvarchar(10) NOT NULL DEFAULT '',
    PrintMacID nvarchar(20) NOT NULL DEFAULT '',
    ReconTime nvarchar(8) NOT NULL DEFAULT '',
    ReconUser nvarchar(10) NOT NULL DEFAULT '',
    ReconMacID nvarchar(20) NOT NULL DEFAULT '',
    AuthTime nvarchar(8) NOT NULL DEFAULT '',
    AuthUser nvarchar(10) NOT NULL DEFAULT '',
    AuthMacID nvarchar(20) NOT NULL DEFAULT '',
    PostTime nvarchar(8) NOT NULL DEFAULT '',
    PostUser nvarchar(10) NOT NULL DEFAULT '',
    PostMacID nvarchar(20) NOT NULL DEFAULT '',
    ScanDate nvarchar(10) NOT NULL DEFAULT '',
    ScanTime nvarchar(8) NOT NULL DEFAULT '',
    ScanUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKGLog_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGLog_idx01 ON STKGLog (CO, Branch, GRVDate);
