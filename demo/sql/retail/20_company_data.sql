-- Kestrel Hardware & Building Supplies: a head office (category H) and
-- three trading branches: Millbrook (T, the branch that may switch),
-- Riverside (C, a cash-and-carry store) and Hillcrest (E, an express store). Creditors, purchasing, the ledger and loyalty cards are run
-- from head office; each branch keeps its own stock and debtors.

INSERT INTO SysCompany (CO, COName, COBusAddress1, COBusAddress2, COBusAddress3, COBusAddress4,
    COPostAddress1, COPostAddress2, COPostAddress3, COPostAddress4, COPhone, COFax, COEmail,
    CORegNo, COVATNo, COGroup, COWebSite, COBankName, COBranchName, COBranchCode, COAccNo, COAccName, ShortName)
VALUES (N'01', N'Kestrel Hardware & Building Supplies', N'14 Anvil Street', N'Foundry Park', N'Millbrook', N'7441',
    N'PO Box 3120', N'Millbrook', N'', N'7440', N'021 555 0140', N'021 555 0141', N'info@kestrel.example.com',
    N'2009/004512/07', N'4120255501', N'KESTREL', N'www.kestrel.example.com', N'First Meridian Bank',
    N'Millbrook Central', N'250655', N'62001234567', N'Kestrel Hardware', N'Kestrel Hardware');

INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, BRBusAddress1, BRBusAddress2, BRBusAddress3, BRBusAddress4,
    BRPostAddress1, BRPostAddress2, BRPostAddress3, BRPostAddress4, BRTel, BRFax, BREmail,
    TradingBranch, BranchCategory, BranchType, Online, BRWebSite, Loyalty, BRStatusBarColor, BRRegNo, BRVATNo,
    BRBankName, BRBranchName, BRBranchCode, BRAccNo, BRAccName)
VALUES (N'01', N'HO', N'Kestrel Head Office', N'Head Office', 0, N'14 Anvil Street', N'Foundry Park', N'Millbrook', N'7441',
    N'PO Box 3120', N'Millbrook', N'', N'7440', N'021 555 0140', N'021 555 0141', N'headoffice@kestrel.example.com',
    N'N', N'H', N'H', N'Y', N'www.kestrel.example.com', N'N', N'Navy', N'2009/004512/07', N'4120255501',
    N'First Meridian Bank', N'Millbrook Central', N'250655', N'62001234567', N'Kestrel Hardware');
INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, BRBusAddress1, BRBusAddress2, BRBusAddress3, BRBusAddress4,
    BRPostAddress1, BRPostAddress2, BRPostAddress3, BRPostAddress4, BRTel, BRFax, BREmail,
    TradingBranch, BranchCategory, BranchType, Online, BRWebSite, Loyalty, BRStatusBarColor, BRRegNo, BRVATNo,
    BRBankName, BRBranchName, BRBranchCode, BRAccNo, BRAccName)
VALUES (N'01', N'01', N'Kestrel Millbrook', N'Millbrook', 1, N'22 Anvil Street', N'Foundry Park', N'Millbrook', N'7441',
    N'PO Box 3120', N'Millbrook', N'', N'7440', N'021 555 0152', N'021 555 0153', N'millbrook@kestrel.example.com',
    N'Y', N'T', N'B', N'Y', N'www.kestrel.example.com', N'Y', N'Green', N'2009/004512/07', N'4120255501',
    N'First Meridian Bank', N'Millbrook Central', N'250655', N'62001234575', N'Kestrel Millbrook');
INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, BRBusAddress1, BRBusAddress2, BRBusAddress3, BRBusAddress4,
    BRPostAddress1, BRPostAddress2, BRPostAddress3, BRPostAddress4, BRTel, BRFax, BREmail,
    TradingBranch, BranchCategory, BranchType, Online, BRWebSite, Loyalty, BRStatusBarColor, BRRegNo, BRVATNo,
    BRBankName, BRBranchName, BRBranchCode, BRAccNo, BRAccName)
VALUES (N'01', N'02', N'Kestrel Riverside', N'Riverside', 2, N'7 Quarry Lane', N'Riverside', N'Millbrook', N'7445',
    N'PO Box 88', N'Riverside', N'', N'7445', N'021 555 0163', N'021 555 0164', N'riverside@kestrel.example.com',
    N'Y', N'C', N'B', N'Y', N'www.kestrel.example.com', N'Y', N'Teal', N'2009/004512/07', N'4120255501',
    N'First Meridian Bank', N'Riverside', N'250671', N'62001234583', N'Kestrel Riverside');
INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, BRBusAddress1, BRBusAddress2, BRBusAddress3, BRBusAddress4,
    BRPostAddress1, BRPostAddress2, BRPostAddress3, BRPostAddress4, BRTel, BRFax, BREmail,
    TradingBranch, BranchCategory, BranchType, Online, BRWebSite, Loyalty, BRStatusBarColor, BRRegNo, BRVATNo,
    BRBankName, BRBranchName, BRBranchCode, BRAccNo, BRAccName)
VALUES (N'01', N'03', N'Kestrel Hillcrest', N'Hillcrest', 3, N'101 Timber Avenue', N'Hillcrest', N'Ashford Vale', N'7460',
    N'PO Box 412', N'Hillcrest', N'', N'7460', N'022 555 0175', N'022 555 0176', N'hillcrest@kestrel.example.com',
    N'Y', N'E', N'B', N'Y', N'www.kestrel.example.com', N'Y', N'Maroon', N'2009/004512/07', N'4120255501',
    N'First Meridian Bank', N'Ashford Vale', N'250698', N'62001234591', N'Kestrel Hillcrest');

INSERT INTO SysBRShare (CO, Branch, SHSTK, SHCRD, SHDEB, SHGLG, SHPUR, SHVIP) VALUES (N'01', N'HO', N'HO', N'HO', N'HO', N'HO', N'HO', N'HO');
INSERT INTO SysBRShare (CO, Branch, SHSTK, SHCRD, SHDEB, SHGLG, SHPUR, SHVIP) VALUES (N'01', N'01', N'01', N'HO', N'01', N'HO', N'HO', N'HO');
INSERT INTO SysBRShare (CO, Branch, SHSTK, SHCRD, SHDEB, SHGLG, SHPUR, SHVIP) VALUES (N'01', N'02', N'02', N'HO', N'02', N'HO', N'HO', N'HO');
INSERT INTO SysBRShare (CO, Branch, SHSTK, SHCRD, SHDEB, SHGLG, SHPUR, SHVIP) VALUES (N'01', N'03', N'03', N'HO', N'03', N'HO', N'HO', N'HO');
