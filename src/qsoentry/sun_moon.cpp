#include "qsoentry/sun_moon.h"

#include <cmath>
#include <vector>

namespace qsoentry {

namespace {

// A quantity kept in the routine's number format: every value is rounded to Real when it is
// stored, while the arithmetic of an expression runs in double, as the figures were first worked
// out. With Real = double it is a plain double.
template <typename Real>
class Num {
public:
    Num(double v = 0) : v_(static_cast<Real>(v)) {}  // NOLINT: stores round, as intended
    operator double() const { return v_; }           // NOLINT

private:
    Real v_;
};

double Int(double x) { return std::floor(x); }
double Frac(double x) { return x - std::floor(x); }
int Sgn(double x) { return (x > 0) - (x < 0); }

// The fixed parameters of one body.
struct Place {
    double latitude, longitude, pi;
    int gregorianFrom;
};

// Days from 2000 January 1, 12 h UT, to 0 h UT of the date.
template <typename Real>
Num<Real> DaysFromEpoch(const common::DateParts& date, int gregorianFrom) {
    using N = Num<Real>;
    const N Y = date.year, M = date.month, D = date.day;
    const N G = Y < gregorianFrom ? 0 : 1;
    const N D1 = Int(D);
    N F = D - D1 - 0.5;
    N J = -Int(7 * (Int((M + 9) / 12) + Y) / 4);
    N J3 = 0;
    if (G != 0) {
        const N S = Sgn(M - 9);
        const N A = std::fabs(M - 9);
        J3 = Int(Y + S * Int(A / 7));
        J3 = -Int((Int(J3 / 100) + 1) * 3 / 4);
    }
    J = J + Int(275 * M / 9) + D1 + G * J3;
    J = J + 1721027 + 2 * G + 367 * Y;
    if (F < 0) {
        F = F + 1;
        J = J - 1;
    }
    return N((J - 2451545) + F);
}

// The constants of a body and the start of its local day: the sidereal angle at 0 h local time
// and that moment in days from the epoch. H is the zone offset in hours (-1 or -2).
template <typename Real>
struct Frame {
    Num<Real> twoPi, DR, K1;
    Num<Real> T;      // 0 h local time, days from the epoch
    Num<Real> TT;     // centuries from 1900 at 0 h UT (the sun's series use it)
    Num<Real> theta0; // radians
};

template <typename Real>
Frame<Real> FrameOf(const common::DateParts& date, const Place& place, double H) {
    using N = Num<Real>;
    Frame<Real> f;
    const N pi = place.pi;
    f.twoPi = pi + pi;
    f.DR = pi / 180;
    f.K1 = 15 * f.DR * 1.0027379;
    const N Lon = place.longitude / 360;
    const N Z0 = H / 24;
    N T = DaysFromEpoch<Real>(date, place.gregorianFrom);
    f.TT = T / 36525 + 1;
    const N T0 = T / 36525;
    N S = T0 * 8640184.813 + 24110.5;
    S = S + Z0 * 86636.6 + Lon * 86400;
    S = S / 86400;
    S = Frac(S);
    f.theta0 = S * 360 * f.DR;
    f.T = T + Z0;
    return f;
}

// One hour's crossing of the event altitude.
struct Event {
    int kind = 0;  // 1 rise, -1 set, 0 neither (an altitude of exactly 0 at an hour's edge)
    std::string text;
};

// "HH:MM" of t hours from local midnight, rounded to the nearest minute.
std::string HourText(double t3) {
    const long hh = static_cast<long>(Int(t3));
    const long mm = static_cast<long>(Int((t3 - static_cast<double>(hh)) * 60));
    auto two = [](long n) {
        std::string digits = std::to_string(n < 0 ? -n : n);
        return ("00" + digits).substr(digits.size());
    };
    return two(hh) + ":" + two(mm);
}

// The body's right ascension and declination over the day, as the search asks for them.
template <typename Real>
struct Track {
    virtual ~Track() = default;
    // Position at the end of the hour, p of the day gone (1/24 .. 1).
    virtual void At(double p, Num<Real>& alpha, Num<Real>& delta) const = 0;
    // The moon's right ascension may pass 2 pi inside the day; the sun's samples handle it.
    virtual bool unwrapsHourly() const = 0;
};

// The hour-by-hour search of the local day. altEnd receives the altitude at 24 h.
template <typename Real>
std::vector<Event> SearchDay(const Track<Real>& track, Num<Real> alpha1, Num<Real> delta1,
                             Num<Real> theta0, Num<Real> K1, Num<Real> twoPi, Num<Real> Sl,
                             Num<Real> Cl, Num<Real> z, Num<Real>& altEnd) {
    using N = Num<Real>;
    auto altitude = [&](double d, double h) -> N {
        return N(Sl * std::sin(d) + Cl * std::cos(d) * std::cos(h) - z);
    };
    std::vector<Event> events;
    N alphaPrev = alpha1, deltaPrev = delta1, altStart = 0;
    altEnd = 0;
    for (int c = 0; c <= 23; ++c) {
        const N p = (c + 1) / 24.0;
        N alphaNow, deltaNow;
        track.At(p, alphaNow, deltaNow);
        const N thetaStart = theta0 + c * K1;
        const N thetaEnd = thetaStart + K1;
        if (track.unwrapsHourly() && alphaPrev > alphaNow) alphaNow = alphaNow + twoPi;
        const N hStart = thetaStart - alphaPrev;
        const N hEnd = thetaEnd - alphaNow;
        const N hMid = (hEnd + hStart) / 2;
        const N deltaMid = (deltaNow + deltaPrev) / 2;
        if (c == 0) altStart = altitude(deltaPrev, hStart);
        altEnd = altitude(deltaNow, hEnd);
        if (Sgn(altStart) != Sgn(altEnd)) {
            const N altMid = altitude(deltaMid, hMid);
            if (auto text = CrossingTimeText<Real>(c, altStart, altMid, altEnd)) {
                Event ev;
                if (altStart < 0 && altEnd > 0) ev.kind = 1;
                if (altStart > 0 && altEnd < 0) ev.kind = -1;
                ev.text = std::move(*text);
                events.push_back(ev);
            }
        }
        alphaPrev = alphaNow;
        deltaPrev = deltaNow;
        altStart = altEnd;
    }
    return events;
}

// --- The sun, in single precision -------------------------------------------------------------

using F = Num<float>;

struct SunPosition {
    F alpha, delta;
};

// Each term of a series is added to the running value, which is stored after every term.
SunPosition SunAt(F t, F TT, F twoPi) {
    const F L = Frac(0.779072 + 0.00273790931 * t) * twoPi;
    const F G = Frac(0.993126 + 0.0027377785 * t) * twoPi;
    F V = 0.39785 * std::sin(L);
    V = V - 0.01 * std::sin(L - G);
    V = V + 0.00333 * std::sin(L + G);
    V = V - 0.00021 * TT * std::sin(L);
    F U = 1;
    U = U - 0.03349 * std::cos(G);
    U = U - 0.00014 * std::cos(2 * L);
    U = U + 0.00008 * std::cos(L);
    F W = -0.0001;
    W = W - 0.04129 * std::sin(2 * L);
    W = W + 0.03211 * std::sin(G);
    W = W + 0.00104 * std::sin(2 * L - G);
    W = W - 0.00035 * std::sin(2 * L + G);
    W = W - 0.00008 * TT * std::sin(G);
    F S = W / std::sqrt(U - V * V);
    SunPosition out;
    out.alpha = L + std::atan(S / std::sqrt(1 - S * S));
    S = V / std::sqrt(U);
    out.delta = std::atan(S / std::sqrt(1 - S * S));
    return out;
}

struct SunTrack : Track<float> {
    SunPosition first, last;
    void At(double p, F& alpha, F& delta) const override {
        alpha = first.alpha + p * (last.alpha - first.alpha);
        delta = first.delta + p * (last.delta - first.delta);
    }
    bool unwrapsHourly() const override { return false; }
};

// --- The moon, in double precision ------------------------------------------------------------

using Dbl = Num<double>;

struct MoonPosition {
    double alpha, delta, distance;
};

struct Term {
    double coefficient;
    // Multiples of the arguments L, M, F, D, N, G inside the function.
    int l, m, f, d, n, g;
};

// V and W are sums of sines, U of cosines, in this order.
constexpr Term kMoonV[] = {
    {+0.39558, 0, 0, 1, 0, 1, 0},  {+0.082, 0, 0, 1, 0, 0, 0},    {+0.03257, 0, 1, -1, 0, -1, 0},
    {+0.01092, 0, 1, 1, 0, 1, 0},  {+0.00666, 0, 1, -1, 0, 0, 0}, {-0.00644, 0, 1, 1, -2, 1, 0},
    {-0.00331, 0, 0, 1, -2, 1, 0}, {-0.00304, 0, 0, 1, -2, 0, 0}, {-0.0024, 0, 1, -1, -2, -1, 0},
    {+0.00226, 0, 1, 1, 0, 0, 0},  {-0.00108, 0, 1, 1, -2, 0, 0}, {-0.00079, 0, 0, 1, 0, -1, 0},
    {+0.00078, 0, 0, 1, 2, 1, 0},
};
constexpr Term kMoonU[] = {
    {-0.10828, 0, 1, 0, 0, 0, 0},  {-0.0188, 0, 1, 0, -2, 0, 0},  {-0.01479, 0, 0, 0, 2, 0, 0},
    {+0.00181, 0, 2, 0, -2, 0, 0}, {-0.00147, 0, 2, 0, 0, 0, 0},  {-0.00105, 0, 0, 0, 2, 0, -1},
    {-0.00075, 0, 1, 0, -2, 0, 1},
};
constexpr Term kMoonW[] = {
    {+0.10478, 0, 1, 0, 0, 0, 0},  {-0.04105, 0, 0, 2, 0, 2, 0},  {-0.0213, 0, 1, 0, -2, 0, 0},
    {-0.01779, 0, 0, 2, 0, 1, 0},  {+0.01774, 0, 0, 0, 0, 1, 0},  {+0.00987, 0, 0, 0, 2, 0, 0},
    {-0.00338, 0, 1, -2, 0, -2, 0}, {-0.00309, 0, 0, 0, 0, 0, 1}, {-0.0019, 0, 0, 2, 0, 0, 0},
    {-0.00144, 0, 1, 0, 0, 1, 0},  {-0.00144, 0, 1, -2, 0, -1, 0}, {-0.00113, 0, 1, 2, 0, 2, 0},
    {-0.00094, 0, 1, 0, -2, 0, 1}, {-0.00092, 0, 2, 0, -2, 0, 0},
};

MoonPosition MoonAt(double t, double twoPi) {
    const double args[6] = {
        Frac(0.606434 + 0.03660110129 * t) * twoPi,  // L
        Frac(0.374897 + 0.03629164709 * t) * twoPi,  // M
        Frac(0.259091 + 0.0367481952 * t) * twoPi,   // F
        Frac(0.827362 + 0.03386319198 * t) * twoPi,  // D
        Frac(0.347343 - 0.00014709391 * t) * twoPi,  // N
        Frac(0.993126 + 0.0027377785 * t) * twoPi,   // G
    };
    auto angle = [&](const Term& k) {
        return k.l * args[0] + k.m * args[1] + k.f * args[2] + k.d * args[3] + k.n * args[4] +
               k.g * args[5];
    };
    double V = 0, U = 1, W = 0;
    for (const Term& k : kMoonV) V = V + k.coefficient * std::sin(angle(k));
    for (const Term& k : kMoonU) U = U + k.coefficient * std::cos(angle(k));
    for (const Term& k : kMoonW) W = W + k.coefficient * std::sin(angle(k));
    MoonPosition out;
    double S = W / std::sqrt(U - V * V);
    out.alpha = args[0] + std::atan(S / std::sqrt(1 - S * S));
    S = V / std::sqrt(U);
    out.delta = std::atan(S / std::sqrt(1 - S * S));
    out.distance = 60.40974 * std::sqrt(U);
    return out;
}

// Three-point interpolation through the samples at 0 h, 12 h and 24 h.
double Interpolate(double q1, double q2, double q3, double p) {
    const double A = q2 - q1;
    const double B = q3 - q2 - A;
    return q1 + p * (2 * A + B * (2 * p - 1));
}

struct MoonTrack : Track<double> {
    MoonPosition s[3];
    void At(double p, Dbl& alpha, Dbl& delta) const override {
        alpha = Interpolate(s[0].alpha, s[1].alpha, s[2].alpha, p);
        delta = Interpolate(s[0].delta, s[1].delta, s[2].delta, p);
    }
    bool unwrapsHourly() const override { return true; }
};

// Summer time by the last Sundays of March and October, from the start of the day.
bool MoonSummerTime(const common::DateParts& date) {
    const long Y = date.year;
    auto floorDiv = [](long a, long b) { return static_cast<long>(std::floor(double(a) / b)); };
    auto mod = [](long a, long b) { return a - b * static_cast<long>(std::floor(double(a) / b)); };
    const long X = floorDiv(5 * Y, 4) - floorDiv(Y, 100) + mod(floorDiv(Y, 400), 7);
    const long MS = 31 - mod(X + 5, 7);
    const long OS = 31 - mod(X + 2, 7);
    bool summer = (date.month == 3 && date.day >= MS) || (date.month >= 4 && date.month <= 10);
    if (date.month == 10 && date.day >= OS) summer = false;
    return summer;
}

}  // namespace

template <typename Real>
std::optional<std::string> CrossingTimeText(int hour, double altStart, double altMid, double altEnd) {
    using N = Num<Real>;
    const N a = 2 * altEnd - 4 * altMid + 2 * altStart;
    const N b = 4 * altMid - 3 * altStart - altEnd;
    N disc = b * b - 4 * a * altStart;
    if (!(disc >= 0)) return std::nullopt;
    disc = std::sqrt(disc);
    N e;
    if (a == 0) {
        // A straight line through the hour: the quadratic formula would divide by 0.
        e = -altStart / b;
    } else {
        e = (disc - b) / (2 * a);
        if (e > 1 || e < 0) e = (-b - disc) / (2 * a);
    }
    const N t3 = hour + e + 1.0 / 120;
    // Sums that overflow the format give no time rather than a garbled hour text.
    if (!std::isfinite(static_cast<double>(t3))) return std::nullopt;
    return HourText(t3);
}

template std::optional<std::string> CrossingTimeText<float>(int, double, double, double);
template std::optional<std::string> CrossingTimeText<double>(int, double, double, double);

void ComputeSunTimes(const common::DateParts& today, std::string& rise, std::string& set) {
    const Place place{52, 5, 3.1415927, 1583};
    const int week = common::EntryWeekNumber(today);
    const F H = (week > 13 && week < 44) ? -2 : -1;

    const Frame<float> f = FrameOf<float>(today, place, H);
    const F T = f.T, TT = f.TT, twoPi = f.twoPi, DR = f.DR;

    SunTrack track;
    track.first = SunAt(T, TT, twoPi);
    track.last = SunAt(F(T + 1), TT, twoPi);
    if (track.first.alpha > track.last.alpha) track.last.alpha = track.last.alpha + twoPi;
    const F Z1 = 90.833 * DR;
    const F Sl = std::sin(place.latitude * DR), Cl = std::cos(place.latitude * DR);
    const F z = std::cos(Z1);

    F altEnd;
    const std::vector<Event> events =
        SearchDay<float>(track, track.first.alpha, track.first.delta, f.theta0, f.K1, twoPi, Sl,
                         Cl, z, altEnd);
    // At this place the sun rises and sets every day, rising first.
    if (events.size() >= 1) rise = events[0].text;
    if (events.size() >= 2) set = events[1].text;
}

void ComputeMoonTimes(const common::DateParts& today, std::string& rise, std::string& set) {
    const Place place{52.13, 5.4, 3.14159265, 1582};
    const double H = MoonSummerTime(today) ? -2 : -1;

    const Frame<double> f = FrameOf<double>(today, place, H);
    const double T = f.T, twoPi = f.twoPi, DR = f.DR;

    MoonTrack track;
    for (int i = 0; i < 3; ++i) track.s[i] = MoonAt(T + 0.5 * i, twoPi);
    if (track.s[0].alpha >= track.s[1].alpha) track.s[1].alpha += twoPi;
    if (track.s[1].alpha >= track.s[2].alpha) track.s[2].alpha += twoPi;
    const double Z1 = (90.567 - 41.685 / track.s[1].distance) * DR;
    const double Sl = std::sin(place.latitude * DR), Cl = std::cos(place.latitude * DR);
    const double z = std::cos(Z1);

    Dbl altEnd;
    const std::vector<Event> events = SearchDay<double>(
        track, track.s[0].alpha, track.s[0].delta, f.theta0, f.K1, twoPi, Sl, Cl, z, altEnd);
    bool rose = false, setFound = false;
    for (const Event& ev : events) {
        if (ev.kind == 1) {
            rise = ev.text;
            rose = true;
        } else if (ev.kind == -1) {
            set = ev.text;
            setFound = true;
        }
    }
    if (!(rose && setFound)) {
        if (altEnd < 0) rise = "  -  ";
        if (altEnd > 0) set = "  -  ";
    }
}

}  // namespace qsoentry
