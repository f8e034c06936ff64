#pragma once
// What the progression needs of the tap boosts without knowing them: the short burst of every
// line after a speed purchase, unless a timed boost already runs. The tap handler implements it.
class LineBoosts {
  public:
    virtual ~LineBoosts() = default;
    virtual bool TimedBoostRunning() const = 0;
    virtual void BoostAllLines() = 0;
};
