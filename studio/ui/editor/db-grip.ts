// The dB grip lives with the shared widgets (the layer studio and Finish carry it too).
export { attachDbGrip, scrubbing } from '../widgets/db-grip';
