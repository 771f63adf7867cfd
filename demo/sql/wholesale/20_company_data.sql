-- Marlow Trade Distributors: a small wholesaler with its head office (which
-- also trades from its warehouse) and one depot that shares everything but
-- its stock with head office, a distribution centre (category D).

INSERT INTO SysCompany (CO, COName, COBusAddress1, COBusAddress2, COBusAddress3, COBusAddress4,
    COPostAddress1, COPostAddress2, COPostAddress3, COPostAddress4, COPhone, COFax, COEmail,
    CORegNo, COVATNo, COGroup, COWebSite, COBankName, COBranchName, COBranchCode, COAccNo, COAccName, ShortName)
VALUES (N'02', N'Marlow Trade Distributors', N'3 Lathe Street', N'Copperton Industria', N'Eastport', N'6201',
    N'Private Bag X17', N'Eastport', N'', N'6200', N'041 555 0120', N'041 555 0121', N'orders@marlow.example.com',
    N'2014/118830/07', N'4730188802', N'MARLOW', N'www.marlow.example.com', N'Harbour Trust Bank',
    N'Eastport Industria', N'632005', N'40785512340', N'Marlow Trade Distributors', N'Marlow Trade');

INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, BRBusAddress1, BRBusAddress2, BRBusAddress3, BRBusAddress4,
    BRPostAddress1, BRPostAddress2, BRPostAddress3, BRPostAddress4, BRTel, BRFax, BREmail,
    TradingBranch, BranchCategory, BranchType, Online, BRWebSite, Loyalty, BRStatusBarColor, BRRegNo, BRVATNo,
    BRBankName, BRBranchName, BRBranchCode, BRAccNo, BRAccName)
VALUES (N'02', N'HO', N'Marlow Head Office & Warehouse', N'Head Office', 0, N'3 Lathe Street', N'Copperton Industria', N'Eastport', N'6201',
    N'Private Bag X17', N'Eastport', N'', N'6200', N'041 555 0120', N'041 555 0121', N'orders@marlow.example.com',
    N'Y', N'H', N'H', N'Y', N'www.marlow.example.com', N'N', N'Navy', N'2014/118830/07', N'4730188802',
    N'Harbour Trust Bank', N'Eastport Industria', N'632005', N'40785512340', N'Marlow Trade Distributors');
INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, BRBusAddress1, BRBusAddress2, BRBusAddress3, BRBusAddress4,
    BRPostAddress1, BRPostAddress2, BRPostAddress3, BRPostAddress4, BRTel, BRFax, BREmail,
    TradingBranch, BranchCategory, BranchType, Online, BRWebSite, Loyalty, BRStatusBarColor, BRRegNo, BRVATNo,
    BRBankName, BRBranchName, BRBranchCode, BRAccNo, BRAccName)
VALUES (N'02', N'01', N'Marlow Duneside Depot', N'Duneside', 1, N'58 Slate Close', N'Duneside', N'Eastport', N'6215',
    N'Private Bag X17', N'Eastport', N'', N'6200', N'041 555 0132', N'041 555 0133', N'duneside@marlow.example.com',
    N'Y', N'D', N'B', N'Y', N'www.marlow.example.com', N'N', N'Olive', N'2014/118830/07', N'4730188802',
    N'Harbour Trust Bank', N'Duneside', N'632013', N'40785512358', N'Marlow Duneside Depot');

INSERT INTO SysBRShare (CO, Branch, SHSTK, SHCRD, SHDEB, SHGLG, SHPUR, SHVIP) VALUES (N'02', N'HO', N'HO', N'HO', N'HO', N'HO', N'HO', N'HO');
INSERT INTO SysBRShare (CO, Branch, SHSTK, SHCRD, SHDEB, SHGLG, SHPUR, SHVIP) VALUES (N'02', N'01', N'01', N'HO', N'HO', N'HO', N'HO', N'HO');
