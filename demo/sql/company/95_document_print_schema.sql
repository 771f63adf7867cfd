-- Company database: what the document prints read beside the till
-- documents: captured signatures, dispatch and delivery notes, vouchers,
-- till payouts and refunds, and the print forms with their messages.

-- The signature a customer gave on the till's signature pad.
CREATE TABLE DOCSignatures (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX DOCSignatures_idx01 ON DOCSignatures (CO, Branch, TxTp, DocNo);

-- Dispatch notes ("DEBDSP") and delivery orders ("DEBDEL") of the debtor
-- branch.
CREATE TABLE DEBDispHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DispatchNo nvarchar(15) NOT NULL DEFAULT '',
    DispatchDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    InvTxTp nvarchar(6) NOT NULL DEFAULT '',
    InvDocNo nvarchar(15) NOT NULL DEFAULT '',
    DeliveryAddress1 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress2 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress3 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress4 nvarchar(40) NOT NULL DEFAULT '',
    Driver nvarchar(50) NOT NULL DEFAULT '',
    Vehicle nvarchar(20) NOT NULL DEFAULT '',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    -- A dispatch note names its invoice (TxTp, DocNo) and the invoice lines it
    -- dispatches (SourceTxTp, SourceDocNo); its lines carry the quantity in the
    -- line's own units and the units per pack.
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    DispDate nvarchar(10) NOT NULL DEFAULT '',
    SourceTxTp nvarchar(6) NOT NULL DEFAULT '',
    SourceDocNo nvarchar(15) NOT NULL DEFAULT '',
    CONSTRAINT DEBDispHdr_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX DEBDispHdr_idx01 ON DEBDispHdr (CO, Branch, Account, DispatchNo);

CREATE TABLE DEBDispDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    DispatchNo nvarchar(15) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    QtyOrdered float NOT NULL DEFAULT 0,
    QtyDispatched float NOT NULL DEFAULT 0,
    WH nvarchar(5) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    Units float NOT NULL DEFAULT 1,
    -- The invoice line's quantity, what all its dispatch notes up to this one
    -- dispatched and what is left; the units in a box (0: one).
    Description2 nvarchar(150) NOT NULL DEFAULT '',
    InvQty float NOT NULL DEFAULT 0,
    DispatchQty float NOT NULL DEFAULT 0,
    DispatchBalance float NOT NULL DEFAULT 0,
    SQMBox float NOT NULL DEFAULT 0,
    CONSTRAINT DEBDispDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DEBDispDet_idx01 ON DEBDispDet (CO, Branch, Account, DispatchNo);

-- Vouchers sold or issued at a till ("D": a foreign-currency change voucher).
CREATE TABLE POSVouchers (
    SUITE COLUMNS NOT NULL DEFAULT (Status 'O')
);
CREATE UNIQUE INDEX POSVouchers_idx01 ON POSVouchers (CO, VoucherBranch, VoucherNo);

-- Money paid out of a till: disbursements ("POSDBP"), replenishments
-- ("POSDSR") and cash refunds to debtors (payout code "DEBRFN" of a "POSCOP"
-- document, to the ledger account "DEBPAY").
CREATE TABLE POSPayouts (
    SUITE COLUMNS NOT NULL,
    Authorised nvarchar(10) NOT NULL DEFAULT ''
);
CREATE INDEX POSPayouts_idx01 ON POSPayouts (CO, Branch, TxTp, DocNo);

-- Print forms: a transaction type's default form per branch (blank: every
-- branch), a user's own choice, the forms with their report and printer,
-- and the texts printed at the foot of documents.
CREATE TABLE SYSDefForms (
    SUITE COLUMNS NOT NULL DEFAULT (PrtCopies 1)
);
CREATE INDEX SYSDefForms_idx01 ON SYSDefForms (CO, TxTp, Branch);

CREATE TABLE SysUserForms (
    SUITE COLUMNS NOT NULL DEFAULT (PrtCopies 1)
);
CREATE INDEX SysUserForms_idx01 ON SysUserForms (CO, UserCode, TxTp);

CREATE TABLE SYSForms (
    SUITE COLUMNS NOT NULL DEFAULT (DirectPrint 'N'),
    Description nvarchar(50) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX SYSForms_idx01 ON SYSForms (FormCode);

CREATE TABLE SYSMessage (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSMessage_idx01 ON SYSMessage (CO, Branch, ModCode, MsgCode);
