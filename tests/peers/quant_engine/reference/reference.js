// Computes studies with the technicalindicators package for the engine's
// reference test. Usage: node reference.js BARS_FILE, with a JSON list of
// jobs {"kind", "parameters"} on standard input. Prints one object per job
// mapping each port to the package's series (null where it has no value),
// in bar order and ending at the last bar.
'use strict';

const fs = require('fs');
let ti;
try {
  ti = require('technicalindicators');
} catch (error) {
  process.stderr.write('technicalindicators is not installed: run scripts/install-node-packages.sh\n');
  process.exit(2);
}

const bars = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const jobs = JSON.parse(fs.readFileSync(0, 'utf8'));
const column = (key) => bars.map((bar) => Number(bar[key]));
const high = column('high');
const low = column('low');
const close = column('close');
const volume = column('volume');
const hlc3 = bars.map((bar, i) => (high[i] + low[i] + close[i]) / 3);
const sources = { close, hlc3 };

const value = (v) => (v === undefined || v === null || Number.isNaN(v) ? null : v);
const series = (list, pick) => list.map((item) => value(pick ? pick(item) : item));

function source(parameters) {
  const values = sources[parameters.source];
  if (!values) throw new Error('unsupported source ' + parameters.source);
  return values;
}

const studies = {
  MA(p) {
    const maker = { sma: ti.SMA, ema: ti.EMA, wma: ti.WMA }[p.type];
    return { value: series(maker.calculate({ period: Number(p.length), values: source(p) })) };
  },
  volume(p) {
    return { value: series(ti.SMA.calculate({ period: Number(p.period), values: volume })) };
  },
  BOLL(p) {
    const out = ti.BollingerBands.calculate({
      period: Number(p.length), stdDev: Number(p.stddev_multiplier), values: source(p) });
    return { upper: series(out, (o) => o.upper), middle: series(out, (o) => o.middle), lower: series(out, (o) => o.lower) };
  },
  macd(p) {
    const out = ti.MACD.calculate({
      values: source(p), fastPeriod: Number(p.fast), slowPeriod: Number(p.slow), signalPeriod: Number(p.signal),
      SimpleMAOscillator: p.oscillator_ma_type === 'sma', SimpleMASignal: p.signal_ma_type === 'sma' });
    const multiplier = Number(p.histogram_multiplier);
    return {
      line: series(out, (o) => o.MACD),
      signal: series(out, (o) => o.signal),
      histogram: series(out, (o) => (o.histogram === undefined ? undefined : o.histogram * multiplier)),
    };
  },
  rsi(p) {
    return { rsi: series(ti.RSI.calculate({ period: Number(p.period), values: close })) };
  },
  WILLR(p) {
    return { williams_r: series(ti.WilliamsR.calculate({ period: Number(p.length), high, low, close })) };
  },
  cci(p) {
    return { cci: series(ti.CCI.calculate({ period: Number(p.length), high, low, close })) };
  },
  ATR(p) {
    return { atr: series(ti.ATR.calculate({ period: Number(p.length), high, low, close })) };
  },
  ADX(p) {
    if (p.di_length !== p.adx_smoothing) throw new Error('one period only');
    const out = ti.ADX.calculate({ period: Number(p.di_length), high, low, close });
    return { adx: series(out, (o) => o.adx), plus_di: series(out, (o) => o.pdi), minus_di: series(out, (o) => o.mdi) };
  },
  VWAP() {
    return { vwap: series(ti.VWAP.calculate({ high, low, close, volume })) };
  },
};

process.stdout.write(JSON.stringify(jobs.map((job) => studies[job.kind](job.parameters))) + '\n');
