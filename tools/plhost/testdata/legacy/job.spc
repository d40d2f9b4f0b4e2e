pipe specifications of the job
