// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The art of the Scores, Credits & Social and Info sub-menus, by the names their widgets look
// them up with, and their fonts.
#pragma once

namespace art {

// Scores: the window panel (origin top-left), the tab button, its three icons, the no-data
// picture and the four statistics icons (origin top-left).
inline constexpr const char* kSprScoresWndw = "spr_mScores_pstr_wndw";
inline constexpr const char* kSprScoresTab = "spr_mScores_btn_tab";
inline constexpr const char* kSprScoresIconTop = "spr_mScores_icon_top";
inline constexpr const char* kSprScoresIconMe = "spr_mScores_icon_me";
inline constexpr const char* kSprScoresIconStats = "spr_mScores_icon_stats";
inline constexpr const char* kSprScoresNoData = "spr_mScores_noData";
inline constexpr const char* kSprScoresStatDist = "spr_mScores_icon_stat_dist";
inline constexpr const char* kSprScoresStatDrkMtr = "spr_mScores_icon_stat_drkMtr";
inline constexpr const char* kSprScoresStatTime = "spr_mScores_icon_stat_time";
inline constexpr const char* kSprScoresStatJumps = "spr_mScores_icon_stat_jumps";

// Credits & Social and Info.
inline constexpr const char* kSprSocialBanner = "spr_mSocial_banner";
inline constexpr const char* kSprSocialFacebook = "spr_mSocial_btn_facebook";
inline constexpr const char* kSprSocialInstagram = "spr_mSocial_btn_instagram";
inline constexpr const char* kSprSocialTwitter = "spr_mSocial_btn_twitter";
inline constexpr const char* kSprSocialWebsite = "spr_mSocial_btn_website";
inline constexpr const char* kSprVykCredits = "spr_mVyk_credits";
inline constexpr const char* kSprVykLogo = "spr_mVyk_logo";
inline constexpr const char* kSprVykLogoDev = "spr_mVyk_logo_dev";
inline constexpr const char* kSprInfoHelp = "spr_mInfo_btn_help";
inline constexpr const char* kSprInfoLabel = "spr_mInfo_btn_label";
inline constexpr const char* kSprInfoTutJump = "spr_mInfo_tutJump";
inline constexpr const char* kSprInfoTutUse = "spr_mInfo_tutUse";

// The lists' large bold font, the statistics' medium bold font, the tab titles and the link
// labels.
inline constexpr const char* kFntScoresLarge = "fnt_mScores_bold_48";
inline constexpr const char* kFntScoresMedium = "fnt_mScores_bold_28";
inline constexpr const char* kFntUiTitle = "fnt_ui_title_bold_40";
inline constexpr const char* kFntLinkLabel = "fnt_link_label_bold_36";

}  // namespace art
