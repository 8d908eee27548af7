// Finish's members of the work state: mix M (`mixSnapshot`) and its serial counter
// (`mixSerial`). Filled by the finish workspace when it arrives.
import type { Entry } from './entry';

export const finish = {
  mixSnapshot: null as Entry | null,
  mixSerial: 0,
};
