// Every Japanese text the program writes, in one place (UTF-8 here; the
// record layer converts it to the console's code page and to code page 932
// for files). Blanks are part of the texts: most prompts put their colon in
// byte column 35 (in code page 932) so that the reply begins in column 36.
#pragma once

#include <string_view>

namespace qtv::texts {

// Menu lines; the last two are each written as two texts on one line.
inline constexpr std::string_view kMenu1 = "赤経,赤緯→方位角,仰角   1:画面出力  2:file出力  ?:説明";
inline constexpr std::string_view kMenu2 = "赤経,赤緯←方位角,仰角  11:画面出力 12:file出力";
inline constexpr std::string_view kMenu3 = "同時観測予想            21:輻射点→写野角度,交差角";
inline constexpr std::string_view kMenu4 = "同時観測予想            22:観測方向シミュレーション";
inline constexpr std::string_view kMenu5 = "観測地→目標点 方位角,仰角,赤経赤緯 32:file出力";
inline constexpr std::string_view kMenu6 = "観測地→衛星落下 方位,仰角,赤経赤緯 33:file出力";
inline constexpr std::string_view kForStarChart = "(ステナビ用)";

// The banner above the help pages, two texts on one line.
inline constexpr std::string_view kBannerLeft = "------------［ヌビラ (qtv.exe) ";
inline constexpr std::string_view kBannerRight = "2013.02.02 TOVEX］-----------";
inline constexpr std::string_view kHelpPause = " Enterで続き :";

// Dialogue prompts.
inline constexpr std::string_view kOutputFilePrompt = "                   出力ファイル名 :";
inline constexpr std::string_view kSitePrompt = "              観測地の東経ﾟ,北緯ﾟ :";
inline constexpr std::string_view kEquinoxPrompt = "               分点(2000 or 1950) :";
inline constexpr std::string_view kRaDecPrompt = "                        赤経,赤緯 :";
inline constexpr std::string_view kAzElPrompt = "        方位角(東から北回り),仰角 :";
inline constexpr std::string_view kStation1Prompt = " 第１観測地での方位角(東から北回り),仰角 :";
inline constexpr std::string_view kStation2Prompt = " 第２観測地での方位角(東から左回り),仰角 :";
inline constexpr std::string_view kStation2OffsetPrompt =
    " 第１観測地から見た第２観測地(東km,北km) :";
inline constexpr std::string_view kMeanHeightPrompt = "    発光点高度と消滅点高度の中間高度(km) :";
inline constexpr std::string_view kDecimalsPrompt = " 出力小数点以下桁数  0:0桁 1:1桁 2:2桁  :";
inline constexpr std::string_view kDatePrompt = "   西暦 年,月,日 (リターンで終了) :";
inline constexpr std::string_view kTimePrompt = "  (JST) 時,分,秒 (リターンで終了) :";
inline constexpr std::string_view kHourRangePrompt = " (JST) 何時から何時まで 時１,時２ :";

// The notice for a date, time or hour-range line with a token that is not
// a number, the token between the two texts: 「4:30」は数値として読めません
inline constexpr std::string_view kUnreadableLeft = "「";
inline constexpr std::string_view kUnreadableRight = "」は数値として読めません";

// The sidereal-time line: " UT=0 ...=" I3 "-h " I2 "-m " F4.1 "-s".
inline constexpr std::string_view kSiderealLine = " UT=0 のグリニッジ視恒星時 =";

// Console results.
inline constexpr std::string_view kHorizontalResult = "        方位角(東から北回り),仰角 =";
inline constexpr std::string_view kEquatorialResultLeft = "                赤経,赤緯(";
inline constexpr std::string_view kEquatorialResultRight = ") =";
inline constexpr std::string_view kCrossingResult = " 輻射点→第１,輻射点→第２,交差角 =";

// Table headers of the file modes.
inline constexpr std::string_view kSeriesHeadLeft = "  JST  (";
inline constexpr std::string_view kHorizontalColumns1 =
    "時 分      方位  仰角 (方位は東から北回り)";
inline constexpr std::string_view kHorizontalColumns2 =
    "時 分       方位   仰角 (方位は東から北回り)";
inline constexpr std::string_view kEquatorialColumns1 = "時 分      赤経  赤緯 (";
inline constexpr std::string_view kEquatorialColumns2 = "時 分       赤経   赤緯 (";

// Mode 32 set-up.
inline constexpr std::string_view kTargetSitePrompt = "  観測地の東経(度),北緯(度),標高ｍ  :";
inline constexpr std::string_view kTargetPointPrompt = "  目標点の東経(度),北緯(度),高度ｋｍ:";
inline constexpr std::string_view kTargetResult = "        方位角(東から北回り),仰角 :";

// Mode 22: the column labels above the map, km east of station 1; label c
// ends in column 4c + 7, over its three-character cell.
inline constexpr std::string_view kGridHeader =
    "    -90 -80 -70 -60 -50 -40 -30 -20 -10   0 +10 +20 +30 +40 +50 +60 +70 +80 +90";

}  // namespace qtv::texts
