/*
 * Builds the amp panel catalogue once, on first use, and looks rows up in it by class name.
 * makeRows fills each row by field position, so a later field can be set only by writing out the
 * ones before it. The finished table is not changed afterwards, which keeps the references and row
 * pointers handed out valid. The panel registration reads the same table by index and expects
 * exactly 28 rows, so adding or removing one means changing its count as well.
 */
#include "Application/Sources/Amps/AmpPanelTable.h"

namespace AmpPanels {

namespace {

using Platform::UI::Rect;

// The frame shared by most of the panels that use the Brekka film; a panel whose logo sits
// elsewhere writes its own Rect.
constexpr Rect kBrekkaLogo{64, 180, 144, 62};
// A DialFilm names the sample first and the matrix second, the reverse of a Row, which names the
// film before the sample. The tags stay empty here and are filled in for each panel.
const DialFilm kC50Big{"C50BigDialFirst.png", "C50BigDial.png", {}};
const DialFilm kC50Small{"C50SmallDialFirst.png", "C50SmallDial.png", {}};

// Works on its own copy of the film, so the shared constants keep their empty tags and can serve
// several rows with different knobs.
DialFilm tagged(DialFilm film, std::vector<int> tags)
{
    film.tags = std::move(tags);
    return film;
}

std::vector<Row> makeRows()
{
    const char* brekkaFilm = "BrekkaAmpDialFilmStrip_hv.png";
    const char* brekkaSample = "BrekkaAmpDialFirst.png";
    // Short names for the icon fields. The first one in a row is the cab icon, the second the mic
    // icon.
    const auto T = Icon::TabletOnly, N = Icon::Never;
    std::vector<Row> r;
    // The two nulls keep the phone's film names for the tablet and are written out to reach the
    // flag after them, which asks for the prefixed tablet files.
    r.push_back({"AmpDravel", 0, "AmpDravel", "DravelDialsFilmStrip_hv.png", "DravelDialsFilmFirst.png", nullptr,
                 nullptr, true});
    // A row that stops after the sample takes the defaults: the phone's films on a tablet without
    // prefix, both icons always shown, no logo move and the first knob as the layout has it.
    r.push_back({"AmpVox", 1, "AmpVox", "VoxDialsFilmFirstFilm_hv.png", "VoxDialsFilmFirst.png"});
    r.push_back({"AmpMarshall", 2, "AmpMarshall", "MarshallDialsFilmStrip_hv.png", "MarshallDialsFilmFirst.png",
                 nullptr, nullptr, true});
    r.push_back(
        {"AmpMesa", 3, "AmpMesa", "MesaDialsFilmStrip_hv.png", "MesaDialsFilmFirst.png", nullptr, nullptr, true});
    r.push_back(
        {"AmpAmpeg", 4, "AmpAmpeg", "AmpegDialsFilmStrip_hv.png", "AmpegDialsFilmFirst.png", nullptr, nullptr, true});
    // The single T sets the cab icon to tablets only; the mic icon is left at its default, Always.
    r.push_back({"Amp65Ostrel", 5, "Amp65Ostrel", "65OstrelDialsFilmFirstFilm_hv.png",
                 "65OstrelDialsFilmstripFirst.png", nullptr, nullptr, true, T});
    r.push_back({"AmpVantorel", 6, "AmpVantorel", "VantorelDialsFilmFirstFilm_hv.png",
                 "VantorelDialsFilmstripFirst.png", nullptr, nullptr, false, T});
    r.push_back({"AmpWrenLark", 7, "AmpWrenLark", "WrenLarkDialsFilmFirstFilm_hv.png",
                 "WrenLarkDialsFilmstripFirst.png", nullptr, nullptr, false, T});
    r.push_back({"AmpLowmark", 8, "AmpLowmark", "LowmarkDialsFilmFirstFilm_hv.png", "LowmarkDialsFilmstripFirst.png",
                 nullptr, nullptr, false, T});
    // Shares its film and sample with Amp65Ostrel, so a change to those pictures shows on both
    // panels.
    r.push_back({"AmpMorvaleReverb", 9, "AmpMorvaleReverb", "65OstrelDialsFilmFirstFilm_hv.png",
                 "65OstrelDialsFilmstripFirst.png", nullptr, nullptr, true, T});
    r.push_back({"CorvaneAmpMarshallAFD", 10, "CorvaneAmpMarshallAFD", "MarshallDialAFDStrip.png",
                 "MarshallDialAFDFirst.png", nullptr, nullptr, true, T});
    r.push_back({"CorvaneAmpMarshallJCM", 11, "CorvaneAmpMarshallJCM", "MarshallDialJCMStrip.png",
                 "MarshallDialJCMFirst.png", nullptr, nullptr, true, T});
    // Icon::Always repeats the mic icon's default, because the logo frame comes after it.
    r.push_back({"AmpSoldanoSLO100", 12, "AmpSoldanoSLO100", "SoldanoSLO100DialsFilm_hv.png",
                 "SoldanoSLO100DialsFilmFirst.png", nullptr, nullptr, true, T, Icon::Always, Rect{-2, 152, 262, 106}});
    r.push_back({"AmpAmpegB15W", 13, "AmpAmpegB15W", "AmpegB15WDialsFilm_hv.png", "AmpegB15WDialsFilmFirst.png",
                 nullptr, nullptr, true, T, Icon::Always, Rect{0, 172, 262, 106}});
    r.push_back({"AmpDravelDualPavrine", 14, "AmpDravelDualPavrine", "DravelDualPavrineDialFilmStrip_hv.png",
                 "DravelDualPavrineDialFilmFirst.png", nullptr, nullptr, true});
    r.push_back({"AmpMarshallJTM45", 15, "AmpMarshallJTM45", "MarshallJTM45DialFilmStrip_hv.png",
                 "MarshallJTM45DialFilmFirst.png", nullptr, nullptr, true});
    r.push_back({"AmpPeavy5150", 16, "AmpPeavy5150", "PeaveyDial.png", "PeaveyFirst.png"});
    r.push_back({"AmpRandall", 17, "AmpRandall", "RandallDial.png", "RandallDialFirst.png"});
    // The tablet dials split the knobs by tag: 0 and 1 take the big film, 2 to 4 the small one.
    r.push_back({"AmpBrekkaMH200",
                 18,
                 "AmpBrekkaMH200",
                 brekkaFilm,
                 brekkaSample,
                 nullptr,
                 nullptr,
                 false,
                 N,
                 N,
                 kBrekkaLogo,
                 {tagged(kC50Big, {0, 1}), tagged(kC50Small, {2, 3, 4})}});
    // The tablet gets a film of its own here instead of dials by tag. As Row fields, these names
    // run film first, then sample.
    r.push_back({"AmpBrekkaMH30", 19, "AmpBrekkaMH30", brekkaFilm, brekkaSample, "MH30Dial.png", "MH30DialFirst.png",
                 false, N, N, kBrekkaLogo});
    // Knob 5 is a big dial like 0 and 1, so the tags of one film need not be consecutive.
    r.push_back({"AmpBrekkaKV50",
                 20,
                 "AmpBrekkaKV50",
                 brekkaFilm,
                 brekkaSample,
                 nullptr,
                 nullptr,
                 false,
                 N,
                 N,
                 kBrekkaLogo,
                 {tagged(kC50Big, {0, 1, 5}), tagged(kC50Small, {2, 3, 4})}});
    r.push_back({"AmpBrekkaCragvel50",
                 21,
                 "AmpBrekkaCragvel50",
                 brekkaFilm,
                 brekkaSample,
                 nullptr,
                 nullptr,
                 false,
                 N,
                 N,
                 kBrekkaLogo,
                 {tagged(kC50Big, {0, 1, 2}), tagged(kC50Small, {3, 4, 5})}});
    // Ten knobs in two small films: the two lists together hold each tag from 0 to 9 once.
    r.push_back({"AmpBrekkaGaleborn200",
                 22,
                 "AmpBrekkaGaleborn200",
                 brekkaFilm,
                 brekkaSample,
                 nullptr,
                 nullptr,
                 false,
                 N,
                 N,
                 kBrekkaLogo,
                 {tagged(kC50Small, {0, 1, 5, 6, 8, 9}),
                  DialFilm{"G200SmallDialFirst.png", "G200SmallDial.png", {2, 3, 4, 7}}}});
    // The logo stands 10 points lower than in kBrekkaLogo, 190 against 180.
    r.push_back({"AmpBrekkaWeeDread",
                 23,
                 "AmpBrekkaWeeDread",
                 brekkaFilm,
                 brekkaSample,
                 nullptr,
                 nullptr,
                 false,
                 N,
                 N,
                 Rect{64, 190, 144, 62},
                 {tagged(kC50Big, {1}), DialFilm{"MH30DialFirst.png", "MH30Dial.png", {0, 2}}}});
    // Phone and tablet use different films, both named in full, so the prefix flag stays false.
    r.push_back({"AmpEnglPowerball", 24, "AmpEnglPowerball", "iPhoneENGLPowerballDialFilm.png",
                 "iPhoneENGLPowerballDialFilmFirst.png", "EnglPowerballDialFilmStrip.png",
                 "EnglPowerballDialFilmStripFirst.png", false, N, N, Rect{47, 184, 191, 72}});
    r.push_back({"AmpEnglDunmarr", 25, "AmpEnglDunmarr", "ENGLE650DialsFilm.png", "ENGLE650DialsFilmFirst.png", nullptr,
                 nullptr, false, N, N, Rect{33, 182, 214, 78}});
    // The empty braces stand for no tablet dials and are needed to reach the last field, which
    // gives the first knob 6 positions. From here on the model is -1; in the rows above it equals
    // the row's position, 0 to 25.
    r.push_back({"AmpBrekkaKV120",
                 -1,
                 "AmpBrekkaKV120",
                 brekkaFilm,
                 brekkaSample,
                 nullptr,
                 nullptr,
                 false,
                 N,
                 N,
                 kBrekkaLogo,
                 {},
                 6});
    r.push_back({"AmpBrekkaDualDread", -1, "AmpBrekkaDualDread", "WeeDreadDialFilmStrip_hv.png",
                 "WeeDreadDialFirst.png", nullptr, nullptr, false, N, N, Rect{64, 200, 144, 62}});
    return r;
}

} // namespace

const std::vector<Row>& rows()
{
    // The local static is built on the first call, which avoids depending on the order in which
    // other files' globals are set up.
    static const std::vector<Row> table = makeRows();
    return table;
}

const Row* rowOfClass(const std::string& className)
{
    // Compares the text of the names, not their pointers, and returns the first match, so a class
    // name should appear in one row.
    for (const Row& row : rows())
        if (className == row.className)
            return &row;
    return nullptr;
}

} // namespace AmpPanels
