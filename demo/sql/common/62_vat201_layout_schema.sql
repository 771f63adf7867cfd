-- Common database: the fields of the VAT201 return, in the order the VAT201
-- calculation lists them. A code beginning "S" is the standard rate (it
-- gives an output and an input line), "Z" the zero rate, "O" an output
-- field and any other an input field.
CREATE TABLE vcSysVATCodes (
    RecID int IDENTITY(1,1) NOT NULL,
    SeqNo int NOT NULL DEFAULT 0,
    VATCode nvarchar(10) NOT NULL DEFAULT '',
    VATDesc nvarchar(50) NOT NULL DEFAULT '',
    SARSVATCode nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT vcSysVATCodes_idx00 PRIMARY KEY (RecID)
);
