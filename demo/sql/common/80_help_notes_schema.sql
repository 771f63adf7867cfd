-- Technical reference notes per form: which access rights and parameters a
-- form depends on, and its shortcut keys ("System Parameters and Access
-- Codes"). "CO" stands for the company, "BR" for the branch.
CREATE TABLE vcHelpHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    FormCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(100) NOT NULL DEFAULT '',
    Notes nvarchar(max) NULL,
    CONSTRAINT vcHelpHdr_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX vcHelpHdr_idx01 ON vcHelpHdr (FormCode);

CREATE TABLE vcHelpDetl (
    RecID int IDENTITY(1,1) NOT NULL,
    FormCode nvarchar(10) NOT NULL DEFAULT '',
    Type nvarchar(1) NOT NULL DEFAULT '',
    ParamModCode nvarchar(10) NOT NULL DEFAULT '',
    Num int NOT NULL DEFAULT 0,
    Shortcut nvarchar(30) NOT NULL DEFAULT '',
    Notes nvarchar(500) NOT NULL DEFAULT '',
    CONSTRAINT vcHelpDetl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX vcHelpDetl_idx01 ON vcHelpDetl (FormCode, Type, ParamModCode);
